"""A real FTP server for netpull's tests: pyftpdlib, anonymous and read-only,
on port 21 of a loopback address, with switches for the faults the tests need.
It prints "ready" on standard output once it listens."""

import argparse
import os
import socket
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import ActiveDTP, FTPHandler, ThrottledDTPHandler
from pyftpdlib.ioloop import Connector
from pyftpdlib.servers import FTPServer

WRONG_PEER = "127.0.0.2"


class WrongPeerDTP(ActiveDTP):
    """Connects the data connection from another loopback address."""

    def __init__(self, ip, port, cmd_channel):
        Connector.__init__(self, ioloop=cmd_channel.ioloop)
        self.cmd_channel = cmd_channel
        self.log = cmd_channel.log
        self.log_exception = cmd_channel.log_exception
        self._idler = None
        self._cmd = "PORT"
        self._normalized_addr = "%s:%s" % (ip, port)
        try:
            self.connect_af_unspecified((ip, port), (WRONG_PEER, 0))
        except (socket.gaierror, socket.error):
            self.handle_close()


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--root", required=True)
    p.add_argument("--address", default="127.0.0.1")
    p.add_argument("--throttle", type=int, default=0, help="bytes per second sent")
    p.add_argument("--drop-after", type=int, default=-1,
                   help="send this many bytes of a RETR, then drop the data connection (426)")
    p.add_argument("--short-226", type=int, default=-1,
                   help="send this many bytes of a RETR, then close and claim 226")
    p.add_argument("--extra", type=int, default=0, help="send this many bytes more than the file holds")
    p.add_argument("--withhold-226", action="store_true",
                   help="send the whole of a RETR and close its data connection, but never the final 226")
    p.add_argument("--wrong-peer-first", action="store_true",
                   help="before the real data connection, connect from another address and send junk")
    p.add_argument("--wrong-peer-only", action="store_true",
                   help="make every data connection from another address")
    p.add_argument("--no-anonymous", action="store_true")
    p.add_argument("--no-list-file", action="store_true",
                   help="refuse LIST of a file, as servers that list only directories do")
    args = p.parse_args()

    authorizer = DummyAuthorizer()
    if not args.no_anonymous:
        authorizer.add_anonymous(args.root)

    class Handler(FTPHandler):
        def ftp_PORT(self, line):
            if args.wrong_peer_first:
                try:
                    nums = [int(x) for x in line.split(",")]
                    ip = ".".join(str(n) for n in nums[:4])
                    port = nums[4] * 256 + nums[5]
                    s = socket.socket()
                    s.bind((WRONG_PEER, 0))
                    s.settimeout(2)
                    s.connect((ip, port))
                    try:
                        s.sendall(b"JUNK FROM THE WRONG PEER\n" * 64)
                    except OSError:
                        pass
                    s.close()
                except OSError as e:
                    print("wrong peer connect failed:", e, file=sys.stderr)
            return FTPHandler.ftp_PORT(self, line)

        def ftp_LIST(self, path):
            if args.no_list_file and os.path.isfile(path):
                self.respond("550 Not a directory.")
                return
            return FTPHandler.ftp_LIST(self, path)

        def ftp_RETR(self, file):
            special = args.drop_after >= 0 or args.short_226 >= 0 or args.extra > 0
            if not special:
                return FTPHandler.ftp_RETR(self, file)
            try:
                with open(file, "rb") as f:
                    data = f.read()
            except OSError as err:
                self.respond("550 %s." % err.strerror)
                return
            if args.extra > 0:
                data += b"\xAA" * args.extra
            if args.short_226 >= 0:
                data = data[: args.short_226]
            if args.drop_after >= 0:
                dc = self.data_channel
                if dc is None:
                    self.respond("425 No data connection.")
                    return
                self.respond("150 Opening data connection.")
                dc.push(data[: args.drop_after])

                def drop():
                    if not dc._closed:
                        dc._resp = ("426 Connection closed; transfer aborted.", dc.log)
                        dc.close()

                self.ioloop.call_later(0.5, drop)
                return file
            self.push_dtp_data(data, isproducer=False, cmd="RETR")
            return file

    if args.throttle > 0:
        class Throttled(ThrottledDTPHandler):
            write_limit = args.throttle
        Handler.dtp_handler = Throttled
    if args.withhold_226:
        base = Handler.dtp_handler

        class Withholding(base):
            def close(self):
                if self._resp and self._resp[0].startswith("226") and self.cmd == "RETR":
                    self._resp = ()
                return base.close(self)
        Handler.dtp_handler = Withholding
    if args.wrong_peer_only:
        Handler.active_dtp = WrongPeerDTP
    Handler.authorizer = authorizer
    Handler.permit_foreign_addresses = False
    server = FTPServer((args.address, 21), Handler)
    print("ready", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

"""An HTTP proxy for ftp:// URLs, as the tests of netpull need one: HEAD and
GET of ftp://HOST/PATH fetched from the FTP server on 127.0.0.1 whatever HOST
says. Each request line is appended to the file given by --log. It prints
"ready" once it listens on 127.0.0.1:3128."""

import argparse
import ftplib
import http.server
import urllib.parse


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--log", required=True)
    args = p.parse_args()

    class Proxy(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *a):
            pass

        def fetch(self, body):
            with open(args.log, "a") as log:
                log.write(self.requestline + "\n")
            url = urllib.parse.urlsplit(self.path)
            if url.scheme != "ftp":
                self.send_error(400)
                return
            path = urllib.parse.unquote(url.path)
            try:
                ftp = ftplib.FTP("127.0.0.1", timeout=10)
                ftp.login()
                ftp.voidcmd("TYPE I")
                size = ftp.size(path)
                data = bytearray()
                if body:
                    ftp.retrbinary("RETR " + path, data.extend)
                ftp.quit()
            except ftplib.all_errors:
                self.send_error(404)
                return
            self.send_response(200)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(size))
            self.end_headers()
            if body:
                self.wfile.write(bytes(data))

        def do_HEAD(self):
            self.fetch(False)

        def do_GET(self):
            self.fetch(True)

    server = http.server.HTTPServer(("127.0.0.1", 3128), Proxy)
    print("ready", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()

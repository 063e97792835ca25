#include "download.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace netpull {
namespace {

void show(DialogView& view, const char* format, const char* arg) {
  char text[1200];
  std::snprintf(text, sizeof text, format, arg);
  view.message(text);
}

void endwith(Download& d, int result) {
  d.timer = false;
  d.ended = true;
  d.result = result;
}

void closeconnection(Download& d) {
  if (d.connection) ftp::internetclosehandle(d.connection);
  d.connection = nullptr;
  d.remote = nullptr;
}

// The destination is opened for binary writing in place ("wb"), so an
// existing file keeps its mode, a symbolic link keeps pointing at the file it
// names (which receives the bytes), and a writable file in a directory we may
// not create files in can still be downloaded. A cancelled or broken
// transfer keeps the part received. Only something that is not a file (a
// directory, a pipe that would block the open) is refused.
bool createdestination(Download& d, const char* path) {
  struct stat st{};
  if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return false;
  d.destination = std::fopen(path, "wb");
  return d.destination != nullptr;
}

// Closes the destination; false when its last bytes could not be written.
bool closedestination(Download& d) {
  if (d.destination == nullptr) return true;
  bool ok = std::fflush(d.destination) == 0;
  ok = std::fclose(d.destination) == 0 && ok;
  d.destination = nullptr;
  return ok;
}

// A failure in the middle of the transfer ends the dialog as Cancel does.
void failtransfer(Download& d, DialogView& view, const char* text) {
  view.message(text);
  closedestination(d);
  closeconnection(d);
  endwith(d, IDCANCEL);
}

}  // namespace

void dialogstart(Download& d, DialogView& view, const Netpull& fields) {
  d.session = ftp::internetopen("netpull");
  if (d.session == nullptr) {
    char text[128];
    std::snprintf(text, sizeof text, "Establishing FTP connection failed, RC=%d", int(ftp::lasterror()));
    view.message(text);
    return endwith(d, IDCANCEL);
  }
  ftp::internetsetoption(d.session, ftp::OPTION_CONNECT_TIMEOUT, d.connecttimeout);
  ftp::internetsetoption(d.session, ftp::OPTION_RECEIVE_TIMEOUT, d.receivetimeout);
  d.connection = ftp::internetconnect(d.session, fields.server.data(), ftp::DEFAULT_FTP_PORT);
  if (d.connection == nullptr) {
    char text[128];
    std::snprintf(text, sizeof text, "Establishing FTP connection failed, RC=%d", int(ftp::lasterror()));
    view.message(text);
    return endwith(d, IDCANCEL);
  }
  ftp::FindData found;
  ftp::Handle* find = ftp::ftpfindfirstfile(d.connection, fields.remotefile.data(), &found);
  if (find == nullptr) {
    show(view, "File %s not found on FTP server.", fields.remotefile.data());
    closeconnection(d);
    return endwith(d, IDCANCEL);
  }
  ftp::internetclosehandle(find);
  d.filesize = found.size;
  view.setrange(d.filesize);
  char title[300];
  std::snprintf(title, sizeof title, "Downloading %s", fields.displayname.data());
  view.settext(IDC_TITLE, title);
  d.remote = ftp::ftpopenfile(d.connection, fields.remotefile.data());
  if (d.remote == nullptr) {
    show(view, "File %s not found on FTP server.", fields.remotefile.data());
    closeconnection(d);
    return endwith(d, IDCANCEL);
  }
  if (!createdestination(d, fields.destination.data())) {
    show(view, "Unable to create destination file %s.", fields.destination.data());
    closeconnection(d);
    return endwith(d, IDCANCEL);
  }
  d.timer = true;
}

void dialogtick(Download& d, DialogView& view, const Netpull& fields, bool nowait, double now) {
  if (!d.timer || d.ended) return;
  char chunk[CHUNK];
  std::uint32_t got = 0;
  if (!ftp::internetreadfile(d.remote, chunk, CHUNK, &got, nowait)) {
    if (ftp::lasterror() == ftp::ERROR_IO_PENDING) {
      if (d.idlesince == 0) d.idlesince = now;
      if (now - d.idlesince < d.receivetimeout / 1000.0) return;  // nothing yet this tick
    }
    char text[600];
    std::uint32_t rc = ftp::lasterror() == ftp::ERROR_IO_PENDING ? ftp::ERROR_INTERNET_TIMEOUT : ftp::lasterror();
    std::snprintf(text, sizeof text, "Download of %s failed, RC=%d.", fields.remotefile.data(), int(rc));
    return failtransfer(d, view, text);
  }
  d.idlesince = 0;
  if (got > 0) {
    d.received += got;
    if (d.received > d.filesize) {
      char text[600];
      std::snprintf(text, sizeof text, "Download of %s failed: the server sent more than the %llu bytes it listed.",
                    fields.remotefile.data(), (unsigned long long)d.filesize);
      return failtransfer(d, view, text);
    }
    if (std::fwrite(chunk, 1, got, d.destination) != got) {
      char text[600];
      std::snprintf(text, sizeof text, "Unable to write destination file %s.", fields.destination.data());
      return failtransfer(d, view, text);
    }
    char count[64];
    std::snprintf(count, sizeof count, "%llu of %llu", (unsigned long long)d.received,
                  (unsigned long long)d.filesize);
    view.settext(IDC_COUNT, count);
    view.setpos(d.received);
    return;
  }
  // End of file.
  d.timer = false;
  if (d.received != d.filesize) {
    char text[600];
    std::snprintf(text, sizeof text, "Download of %s failed: %llu of %llu bytes received.", fields.remotefile.data(),
                  (unsigned long long)d.received, (unsigned long long)d.filesize);
    return failtransfer(d, view, text);
  }
  if (!closedestination(d)) {
    show(view, "Unable to write destination file %s.", fields.destination.data());
    closeconnection(d);
    return endwith(d, IDCANCEL);
  }
  closeconnection(d);
  endwith(d, IDOK);
}

void dialogcancel(Download& d, const Netpull&) {
  if (d.ended) return;
  closedestination(d);
  closeconnection(d);
  endwith(d, IDCANCEL);
}

void dialogend(Download& d) {
  closedestination(d);  // ended without closing: the part received stays
  if (d.session) ftp::internetclosehandle(d.session);
  d.session = d.connection = d.remote = nullptr;
}

}  // namespace netpull

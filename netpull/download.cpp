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

// The destination is written to a temporary file beside it and renamed over
// it when the dialog ends, so a crash in the middle leaves the old file alone.
bool createdestination(Download& d, const char* path) {
  struct stat st{};
  if (stat(path, &st) == 0 && !S_ISREG(st.st_mode)) return false;
  // An existing file that "wb" could not open is not replaced behind its back.
  if (stat(path, &st) == 0 && faccessat(AT_FDCWD, path, W_OK, AT_EACCESS) != 0) return false;
  const std::string whole(path);
  const std::size_t slash = whole.find_last_of('/');
  if (whole.empty() || whole.back() == '/') return false;
  // A short name of our own, so a destination name near the length limit still fits.
  d.temppath = (slash == std::string::npos ? std::string(".") : whole.substr(0, slash == 0 ? 1 : slash)) +
               "/.netpull-XXXXXX";
  int fd = mkstemp(d.temppath.data());
  if (fd < 0) {
    d.temppath.clear();
    return false;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);  // what "wb" would have made
  d.destination = fdopen(fd, "wb");
  if (d.destination == nullptr) {
    close(fd);
    unlink(d.temppath.c_str());
    d.temppath.clear();
    return false;
  }
  return true;
}

// Closes the destination. keep: the bytes so far become the destination file;
// otherwise the temporary file is removed and the old destination stays.
bool closedestination(Download& d, const char* path, bool keep) {
  if (d.destination == nullptr) return true;
  bool ok = std::fflush(d.destination) == 0;
  ok = std::fclose(d.destination) == 0 && ok;
  d.destination = nullptr;
  if (keep && ok && std::rename(d.temppath.c_str(), path) == 0) {
    d.temppath.clear();
    return true;
  }
  unlink(d.temppath.c_str());
  d.temppath.clear();
  return false;
}

// A failure in the middle of the transfer ends the dialog as Cancel does.
void failtransfer(Download& d, DialogView& view, const Netpull& fields, const char* text, bool keep) {
  view.message(text);
  closedestination(d, fields.destination.data(), keep);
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
    return failtransfer(d, view, fields, text, true);
  }
  d.idlesince = 0;
  if (got > 0) {
    d.received += got;
    if (d.received > d.filesize) {
      char text[600];
      std::snprintf(text, sizeof text, "Download of %s failed: the server sent more than the %llu bytes it listed.",
                    fields.remotefile.data(), (unsigned long long)d.filesize);
      return failtransfer(d, view, fields, text, true);
    }
    if (std::fwrite(chunk, 1, got, d.destination) != got) {
      char text[600];
      std::snprintf(text, sizeof text, "Unable to write destination file %s.", fields.destination.data());
      return failtransfer(d, view, fields, text, false);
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
    return failtransfer(d, view, fields, text, true);
  }
  if (!closedestination(d, fields.destination.data(), true)) {
    show(view, "Unable to write destination file %s.", fields.destination.data());
    closeconnection(d);
    return endwith(d, IDCANCEL);
  }
  closeconnection(d);
  endwith(d, IDOK);
}

void dialogcancel(Download& d, const Netpull& fields) {
  if (d.ended) return;
  closedestination(d, fields.destination.data(), true);
  closeconnection(d);
  endwith(d, IDCANCEL);
}

void dialogend(Download& d) {
  if (d.destination) {  // ended without closing: keep nothing half-written
    std::fclose(d.destination);
    d.destination = nullptr;
    unlink(d.temppath.c_str());
  }
  if (d.session) ftp::internetclosehandle(d.session);
  d.session = d.connection = d.remote = nullptr;
}

}  // namespace netpull

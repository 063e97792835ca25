// The two exports of libnetpull.so, called by the installation script host
// with a window handle, an integer and a text.
#include <cstdint>

#include "dialog.h"
#include "dxsetup.h"
#include "params.h"

#define NETPULL_EXPORT extern "C" __attribute__((visibility("default")))

// Downloads "server;remote file;destination[;display name]" under the
// progress dialog. 1 when the whole file was received and written, else 0.
// The owner window is not used: the dialog is a modal window of its own.
NETPULL_EXPORT std::int32_t DownloadFile(void* window, std::int32_t unused, const char* parameter) {
  (void)window;
  (void)unused;
  if (const char* refused = netpull::splitparameter(parameter, netpull::netpull)) {
    netpull::showmessage(refused);
    return 0;
  }
  netpull::Download d;
  return netpull::rundialog(d, netpull::netpull) == netpull::IDOK ? 1 : 0;
}

// The low 16 bits of the version the setup library reports; 0 when its query fails.
NETPULL_EXPORT std::int32_t GetDirectXVersion(void* window, std::int32_t unused, const char* text) {
  (void)window;
  (void)unused;
  (void)text;
  std::uint32_t version = 0, revision = 0;
  if (!dxsetup_getversion(&version, &revision)) return 0;
  return std::int32_t(version & 0xFFFFu);
}

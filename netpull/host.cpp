// netpull-host: stands in for the installation script host. Loads
// libnetpull.so (beside this program, else from the library path), calls one
// export with a null window and 0, and prints its result.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

using Export = std::int32_t (*)(void*, std::int32_t, const char*);

int main(int argc, char** argv) {
  bool download = argc == 3 && std::strcmp(argv[1], "DownloadFile") == 0;
  bool version = argc == 2 && std::strcmp(argv[1], "GetDirectXVersion") == 0;
  if (!download && !version) {
    std::fprintf(stderr,
                 "usage: netpull-host DownloadFile \"server;remote file;destination[;display name]\"\n"
                 "       netpull-host GetDirectXVersion\n");
    return 2;
  }
  char self[4096];
  ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
  std::string beside;
  if (n > 0) {
    self[n] = '\0';
    beside = self;
    beside = beside.substr(0, beside.find_last_of('/') + 1) + "libnetpull.so";
  }
  void* lib = beside.empty() ? nullptr : dlopen(beside.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) lib = dlopen("libnetpull.so", RTLD_NOW | RTLD_LOCAL);
  if (lib == nullptr) {
    std::fprintf(stderr, "netpull-host: %s\n", dlerror());
    return 1;
  }
  auto call = reinterpret_cast<Export>(dlsym(lib, argv[1]));
  if (call == nullptr) {
    std::fprintf(stderr, "netpull-host: %s\n", dlerror());
    return 1;
  }
  std::int32_t result = call(nullptr, 0, download ? argv[2] : "");
  std::printf("result %d\n", int(result));
  std::fflush(stdout);
  dlclose(lib);
  return 0;
}

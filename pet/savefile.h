#pragma once
// The pet's save file "c:\baby.cdl": eight records of 128 bytes, record k at
// byte (k - 1) x 128, each a 16-bit little-endian length n and n bytes of
// text; the rest of a record is not written (zeros in a file we write, and
// the file ends after the last text).
#include <array>
#include <filesystem>
#include <string>

constexpr int petrecordlength = 128;
constexpr int petrecordcount = 8;
constexpr int petrecordtextmax = petrecordlength - 2;

// The fixed DOS name of the save file.
extern const char* const petsavename;

// Texts of records 1..8, in record order: hunger, health, happiness,
// education, day, month, body, year.
using PetRecords = std::array<std::string, petrecordcount>;

// The directory that stands for drive C: $CRADLET_DRIVE_C when set and not
// empty, else $XDG_DATA_HOME/cradlet, else ~/.local/share/cradlet.
std::filesystem::path drivec();

// Maps a DOS path "c:\dir\name" to drive C's directory; empty for a path on
// another drive or one that tries to leave the drive ("..").
std::filesystem::path dospath(const std::string& name);

// Record bytes for the texts; false (and `why`) when a text is too long.
bool encoderecords(const PetRecords& texts, std::string& bytes, std::string& why);

// Writes the records over `bytes` (an old file's contents), as a random-access
// Put does: each record's length and text go in place, padded with zeros where
// the old bytes end; the rest of each record and of the file stays as it was.
bool putrecords(const PetRecords& texts, std::string& bytes, std::string& why);

// Reads the eight records; false with `why` when a record is missing, cut
// short or longer than a record can hold.
bool decoderecords(const std::string& bytes, PetRecords& texts, std::string& why);

// Writes a file through a temporary file beside it and a rename, so a failure
// leaves the old file as it was. Creates the directory when missing.
bool writefileatomic(const std::filesystem::path& path, const std::string& bytes, std::string& why);

// Reads at most `limit` bytes of a file; false with `why` when it cannot.
bool readfilehead(const std::filesystem::path& path, size_t limit, std::string& bytes, std::string& why);

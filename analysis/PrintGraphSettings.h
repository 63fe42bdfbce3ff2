#pragma once
// The printed graph's size, kept in the program settings file "Quorvana7.ini": AUTO fills
// the printable page, CUSTOM gives the length and width in printer units.

#include <string>

namespace qv7 {

inline constexpr char kDefaultGraphLength[] = "2970";
inline constexpr char kDefaultGraphWidth[] = "2100";
inline constexpr char kUnableToOpenSettings[] = "Unable to open Quorvana7.ini";

struct PrintGraphSize {
    bool custom = false;
    std::string length = kDefaultGraphLength;
    std::string width = kDefaultGraphWidth;
};

struct PrintGraphSizeRead {
    bool opened = false; // false: the file could not be read, the defaults apply
    PrintGraphSize size;
};

// The size stored in the settings file at path; AUTO with the defaults when the file has
// no such line.
PrintGraphSizeRead ReadPrintGraphSize(const std::string& path);

// Rewrites the whole settings file: the handbook line, then the size. False when it could
// not be written (the old file stays).
bool WritePrintGraphSize(const std::string& path, const PrintGraphSize& size);

// The numbers in printer units; 0 for a text that is no positive number.
int PrintGraphLength(const PrintGraphSize& size);
int PrintGraphWidth(const PrintGraphSize& size);

} // namespace qv7

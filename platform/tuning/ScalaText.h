// What the scale (.scl) and keyboard-mapping (.kbm) readers share: the text
// split into the lines that carry values (comments start with '!'), the
// numbers those lines begin with, and the error a reader reports.
//
// Numbers are read without the C locale functions: a host may have set a
// locale whose decimal separator is not the period the files use.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tuning {

// Why a file is not a scale or a keyboard map, and on which line (1 = the
// first line of the file; 0 when the file ends too early).
struct ScalaError {
    ScalaError() = default;
    ScalaError(int onLine, std::string why) : line(onLine), reason(std::move(why)) {}

    int line = 0;
    std::string reason;
    std::string source;  // which file, when the reader of both says so
    // "line 4: ...", "end of file: ..." or "keyboard map, line 4: ...", for a
    // message box or stderr.
    std::string message() const;
};

// A value read from a file, or the error that stopped the reading.
template <typename T>
struct Reading {
    std::optional<T> value;
    ScalaError error;  // only meaningful without a value
    explicit operator bool() const { return value.has_value(); }
};

struct ValueLine {
    int number;            // 1-based line number in the file
    std::string_view text;  // without the line end; may be empty
};

// Every line that is not a comment, in order (a last line without its line
// end included). Line ends may be LF, CRLF or CR.
std::vector<ValueLine> valueLines(std::string_view text);

// Spaces and tabs stripped from both ends.
std::string_view trimmed(std::string_view text);

// A whole number at the start of the line after blanks, followed by the end
// of the line or a blank: "12", "12 notes". Empty for "12.5", "x", "" and
// numbers beyond +-2^31-1.
std::optional<int64_t> leadingInteger(std::string_view line);

// A decimal number at the start of the line after blanks ("440", "-5.25",
// ".5"); what follows it is not read. Empty when there is none or it is not finite.
std::optional<double> leadingDecimal(std::string_view line);

}  // namespace tuning

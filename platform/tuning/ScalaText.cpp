/*
 * Line splitting and number reading shared by the scale and keyboard-map readers, done by hand on
 * string views so that no locale affects them. valueLines cuts the text into numbered lines that
 * are not comments. trimmed and the two leading-number readers each work on one of those lines,
 * and ScalaError::message renders a reader's failure as text.
 */
#include "tuning/ScalaText.h"

#include <charconv>
#include <cmath>

namespace tuning {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view skipBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    return text.substr(i);
}

}  // namespace

std::string ScalaError::message() const {
    const std::string where = line > 0 ? "line " + std::to_string(line) : std::string("end of file");
    return (source.empty() ? where : source + ", " + where) + ": " + reason;
}

std::vector<ValueLine> valueLines(std::string_view text) {
    std::vector<ValueLine> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && text[end] != '\n' && text[end] != '\r') ++end;
        ++number;
        const std::string_view line = text.substr(start, end - start);
        // Comment lines are dropped but still counted, so the numbers stay those of the file;
        // empty lines are kept for the readers to judge.
        if (line.empty() || line.front() != '!') lines.push_back({number, line});
        // A CR followed by an LF is one line end; without this skip, the LF would start an extra
        // empty line.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
    return lines;
}

std::string_view trimmed(std::string_view text) {
    text = skipBlanks(text);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

std::optional<int64_t> leadingInteger(std::string_view line) {
    line = skipBlanks(line);
    size_t i = (!line.empty() && (line[0] == '-' || line[0] == '+')) ? 1 : 0;
    const size_t digitsFrom = i;
    int64_t magnitude = 0;
    for (; i < line.size() && isDigit(line[i]); ++i) {
        magnitude = magnitude * 10 + (line[i] - '0');
        // Refused as soon as the value passes INT32_MAX, well before int64 could overflow, so a
        // negated value stays at or above -INT32_MAX.
        if (magnitude > INT32_MAX) return std::nullopt;
    }
    // Needs at least one digit, followed by a blank or the end of the line, so "12.5", "12x" and a
    // bare "-" are refused.
    if (i == digitsFrom || (i < line.size() && !isBlank(line[i]))) return std::nullopt;
    return line[0] == '-' ? -magnitude : magnitude;
}

std::optional<double> leadingDecimal(std::string_view line) {
    line = skipBlanks(line);
    const bool negative = !line.empty() && line[0] == '-';
    if (!line.empty() && (line[0] == '-' || line[0] == '+')) line.remove_prefix(1);
    // from_chars takes no sign and no leading period: both are read here.
    size_t end = 0;
    while (end < line.size() && isDigit(line[end])) ++end;
    size_t fractionEnd = end;
    if (fractionEnd < line.size() && line[fractionEnd] == '.') {
        ++fractionEnd;
        while (fractionEnd < line.size() && isDigit(line[fractionEnd])) ++fractionEnd;
    }
    // Refuses a lone sign or a lone period, which hold no digit.
    if (fractionEnd == 0 || (fractionEnd == 1 && line[0] == '.')) return std::nullopt;  // no digit at all
    // The added zero turns ".5" into "0.5", which from_chars accepts, and leaves the value of
    // "440" unchanged as "0440".
    const std::string number = "0" + std::string(line.substr(0, fractionEnd));
    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::fixed);
    if (result.ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace tuning

/*
 * Turns a text pattern and its arguments into display text. The pattern is translated first, then
 * scanned once from left to right: each valid placeholder is written according to its argument's
 * type and specifier, and a double-form particle after it is settled by the text just filled in.
 * Numbers without decimals pass through one chooser, which writes plain digit groups or shortens
 * them with English or Korean units, depending on the catalogue's language. Signs are taken off
 * before grouping, padding or shortening and put back last, so the helpers in between work on
 * magnitudes.
 */
#include "engine/Format.h"

#include "engine/Catalogue.h"
#include "engine/Josa.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>

namespace {
// The digits of |value|; INT64_MIN has no positive int64_t, so it is negated one step short.
std::string magnitudeDigits(int64_t value)
{
    // For -5 this is -(-4) + 1 = 5; the last step is taken unsigned, where 2^63 fits.
    return std::to_string(value < 0 ? static_cast<unsigned long long>(-(value + 1)) + 1ull
                                    : static_cast<unsigned long long>(value));
}
}

std::string Format::groupDigits(int64_t value)
{
    std::string digits = magnitudeDigits(value);
    std::string out;
    int count = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        // Counts digits from the right, so the comma goes in before the fourth, seventh and so on,
        // and never at the front: 1234567 gives "1,234,567", 123 stays "123".
        if (count > 0 && count % 3 == 0)
            out.insert(out.begin(), ',');
        out.insert(out.begin(), *it);
        ++count;
    }
    return value < 0 ? "-" + out : out;
}

namespace {
struct LargeUnit {
    unsigned long long size;
    const char* name;
};
// Largest first; each is 10^4 of the next, so the one below a unit counts its remainder.
constexpr LargeUnit LARGE_UNITS[] = {
    {10'000'000'000'000'000ull, "경"}, {1'000'000'000'000ull, "조"}, {100'000'000ull, "억"}, {10'000ull, "만"}, {1ull, ""}};
constexpr std::size_t UNIT_COUNT = sizeof LARGE_UNITS / sizeof LARGE_UNITS[0];

unsigned long long magnitude(int64_t value)
{
    return value < 0 ? static_cast<unsigned long long>(-(value + 1)) + 1ull : static_cast<unsigned long long>(value);
}

// The value must fit int64_t, or the cast would turn it negative; callers pass quotients and
// remainders of a unit, which are far smaller.
std::string groupMagnitude(unsigned long long value) { return Format::groupDigits(static_cast<int64_t>(value)); }

// Index of the largest unit not above `value`. Zero would run past the table, and callers also
// read the entry after the result, so `value` must be at least 10,000; number() sends smaller ones
// to groupDigits.
std::size_t unitOf(unsigned long long value)
{
    std::size_t at = 0;
    while (LARGE_UNITS[at].size > value)
        ++at;
    return at;
}

// The smallest amount a form still writes: a tenth of the unit, or the unit below it.
unsigned long long smallestShown(unsigned long long value, Format::NumberForm form)
{
    const std::size_t at = unitOf(value);
    return form == Format::NumberForm::OneDecimal ? LARGE_UNITS[at].size / 10 : LARGE_UNITS[at + 1].size;
}

std::string koreanUnits(unsigned long long value, Format::NumberForm form)
{
    const std::size_t at = unitOf(value);
    const LargeUnit& unit = LARGE_UNITS[at];
    if (form == Format::NumberForm::OneDecimal) {
        // Dividing by a tenth of the unit avoids multiplying the value by ten, which could
        // overflow. 18271045134 / 10^7 = 1827 tenths, so "182.7억"; a zero tenth is left out.
        unsigned long long tenths = value / (unit.size / 10);
        std::string out = groupMagnitude(tenths / 10);
        if (tenths % 10 != 0)
            out += "." + std::to_string(tenths % 10);
        return out + unit.name;
    }
    const LargeUnit& next = LARGE_UNITS[at + 1];
    // What is left below the main unit, counted in the next one: 71045134 / 10^4 = 7104, so "182억
    // 7,104만". Digits below that are dropped, and a zero rest leaves the main unit alone.
    unsigned long long rest = (value % unit.size) / next.size;
    std::string out = groupMagnitude(value / unit.size) + unit.name;
    if (rest != 0)
        out += " " + groupMagnitude(rest) + next.name;
    return out;
}
}

namespace {
struct EnglishUnit {
    unsigned long long size;
    const char* name;
};
// Largest first; each is 10^3 of the next.
constexpr EnglishUnit ENGLISH_UNITS[] = {{1'000'000'000'000'000'000ull, "Qi"},
                                         {1'000'000'000'000'000ull, "Qa"},
                                         {1'000'000'000'000ull, "T"},
                                         {1'000'000'000ull, "B"},
                                         {1'000'000ull, "M"},
                                         {1'000ull, "K"}};

// 18271045134 -> "18.27B" (two decimals) or "18.3B" (one), trailing zeros dropped; cut down or rounded up.
std::string englishUnits(unsigned long long value, Format::NumberForm form, Format::Cut cut)
{
    const EnglishUnit* unit = &ENGLISH_UNITS[0];
    // Ends only because number() sends in nothing below 1,000, the smallest unit here.
    while (unit->size > value)
        ++unit;
    const unsigned long long parts = form == Format::NumberForm::OneDecimal ? 10 : 100;
    const unsigned long long step = unit->size / parts;
    unsigned long long shown = value / step;
    // Any remainder lifts the last shown digit: 18271045134 holds 1827 steps of 10^7 and some
    // over, so rounding up gives "18.28B".
    if (cut == Format::Cut::Up && value % step != 0)
        ++shown;
    unsigned long long whole = shown / parts;
    unsigned long long fraction = shown % parts;
    std::string out = groupMagnitude(whole);
    if (fraction != 0) {
        std::string digits = std::to_string(fraction);
        // Leading zeros keep the place value: 1,050,000 has fraction 5 of 100, which must read
        // "1.05M", not "1.5M". The trimming below stops because the fraction is not zero.
        digits.insert(0, (parts == 100 ? 2 : 1) - digits.size(), '0');
        while (digits.back() == '0')
            digits.pop_back();
        out += "." + digits;
    }
    return out + unit->name;
}
}

std::string Format::number(int64_t value, NumberForm form, Cut cut)
{
    unsigned long long size = magnitude(value);
    if (Catalogue::language() == "en") {
        if (form == NumberForm::Grouped || size < ENGLISH_UNITS[std::size(ENGLISH_UNITS) - 1].size)
            return groupDigits(value);
        std::string out = englishUnits(size, form, cut);
        return value < 0 ? "-" + out : out;
    }
    // The entry before last is 10^4; smaller amounts stay grouped, which also guarantees that the
    // chosen unit has one below it.
    if (form == NumberForm::Grouped || size < LARGE_UNITS[UNIT_COUNT - 2].size)
        return groupDigits(value);
    if (cut == Cut::Up) {
        // Rounded up to what the form shows; far below 2^64 even from INT64_MIN's magnitude.
        const unsigned long long step = smallestShown(size, form);
        // Done before koreanUnits picks its unit, so a carry can move up to the next one:
        // 99,999,999 in one decimal rounds by 1,000 to 100,000,000 and reads "1억".
        size = (size + step - 1) / step * step;
    }
    std::string out = koreanUnits(size, form);
    return value < 0 ? "-" + out : out;
}

std::string Format::groupDigits(double value, int decimals)
{
    double scale = std::pow(10.0, decimals);
    // Rounding comes before the split so that a carry reaches the whole part: 1.96 with one
    // decimal becomes 2 and "2.0".
    double rounded = std::round(std::fabs(value) * scale) / scale;
    auto whole = static_cast<int64_t>(std::floor(rounded));
    std::string out = groupDigits(whole);
    if (decimals > 0) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded - static_cast<double>(whole));
        // Drops the "0" before the point, since the grouped whole part stands there already.
        out += std::string(buf).substr(1);
    }
    // A small negative that rounds to zero loses its sign: -0.04 with one decimal is "0.0".
    return (value < 0 && rounded != 0.0) ? "-" + out : out;
}

namespace {
int64_t asInteger(const Format::Arg& arg)
{
    if (auto i = std::get_if<int64_t>(&arg))
        return *i;
    if (auto d = std::get_if<double>(&arg))
        return static_cast<int64_t>(std::llround(*d));
    return 0;
}
double asDouble(const Format::Arg& arg)
{
    if (auto i = std::get_if<int64_t>(&arg))
        return static_cast<double>(*i);
    if (auto d = std::get_if<double>(&arg))
        return *d;
    return 0.0;
}
std::string plain(const Format::Arg& arg)
{
    if (auto i = std::get_if<int64_t>(&arg))
        return std::to_string(*i);
    if (auto d = std::get_if<double>(&arg)) {
        char buf[64];
        // Seven significant digits hide the noise of a float widened to double: 0.1f prints as
        // "0.1".
        std::snprintf(buf, sizeof buf, "%.7g", *d);
        return buf;
    }
    return std::get<std::string>(arg);
}

// A fraction shown with no decimals is written as the whole number it rounds to, in every number form.
std::optional<int64_t> wholeNumber(const Format::Arg& arg)
{
    if (auto i = std::get_if<int64_t>(&arg))
        return *i;
    // Just under 2^63, about 9.22e18, so llround's result fits; larger values, infinities and NaN
    // give no whole number.
    constexpr double LIMIT = 9.2e18;
    if (auto d = std::get_if<double>(&arg); d && std::isfinite(*d) && std::fabs(*d) < LIMIT)
        return static_cast<int64_t>(std::llround(*d));
    return std::nullopt;
}
}

std::string Format::applyFormatSpecifier(const Arg& arg, std::string_view formatSpecifier, NumberForm form, Cut cut)
{
    // Words ignore the specifier and the number form.
    if (const auto* word = std::get_if<std::string>(&arg))
        return Catalogue::current().translate(*word);
    if (formatSpecifier.empty())
        return plain(arg);
    char kind = formatSpecifier.front();
    int width = 0;
    for (char c : formatSpecifier.substr(1))
        if (c >= '0' && c <= '9')
            width = width * 10 + (c - '0');
    if (kind == 'N' || kind == 'n') {
        // "N0" asks for no decimals, and so does a bare "N" on an integer; a bare "N" on a
        // fraction gets two.
        const bool noDecimals = width == 0 && (formatSpecifier.size() > 1 || std::holds_alternative<int64_t>(arg));
        if (std::optional<int64_t> whole = wholeNumber(arg); whole && noDecimals)
            return number(*whole, form, cut);
        return groupDigits(asDouble(arg), formatSpecifier.size() > 1 ? width : 2);
    }
    if (kind == 'D' || kind == 'd') {
        int64_t value = asInteger(arg);
        std::string digits = magnitudeDigits(value);
        // The width counts digits without the sign: -7 under "D2" is "-07".
        if (static_cast<int>(digits.size()) < width)
            digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
        return value < 0 ? "-" + digits : digits;
    }
    return plain(arg);
}

namespace {
// The rich-text tags at the start of `text` ("</color>"), which stand between a word and its particle.
std::size_t tagsAt(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && text[at] == '<') {
        const std::size_t close = text.find('>', at);
        // An unclosed "<" is ordinary text and ends the run of tags.
        if (close == std::string_view::npos)
            break;
        at = close + 1;
    }
    return at;
}
}

std::vector<std::string> Format::formsOf(std::string_view pattern, const std::vector<Arg>& args, Cut cut)
{
    return {formatList(pattern, args, NumberForm::Grouped, cut), formatList(pattern, args, NumberForm::TwoUnits, cut),
            formatList(pattern, args, NumberForm::OneDecimal, cut)};
}

std::string Format::formatList(std::string_view sourcePattern, const std::vector<Arg>& args, NumberForm form, Cut cut)
{
    // Both the pattern and a filled-in word (a dough's name) are shown in the chosen language.
    const std::string translated = Catalogue::tr(sourcePattern);
    // A view into `translated`, which must outlive the loop.
    const std::string_view pattern = translated;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        char c = pattern[i];
        if (c == '{' && i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < pattern.size() && pattern[i + 1] == '}') {
            out += '}';
            ++i;
            continue;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        std::size_t close = pattern.find('}', i);
        // With no closing brace the rest of the pattern is copied as it stands.
        if (close == std::string_view::npos) {
            out += pattern.substr(i);
            break;
        }
        std::string_view inside = pattern.substr(i + 1, close - i - 1);
        std::size_t colon = inside.find(':');
        std::string_view indexText = inside.substr(0, colon);
        std::string_view formatSpecifier =
            colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
        std::size_t index = 0;
        bool valid = !indexText.empty();
        for (char d : indexText) {
            if (d < '0' || d > '9') {
                valid = false;
                break;
            }
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        // A placeholder with a non-numeric or missing index, or one beyond the arguments, stays
        // visible as written.
        if (!valid || index >= args.size()) {
            out += pattern.substr(i, close - i + 1);
            i = close;
            continue;
        }
        i = close;
        const std::string filled = applyFormatSpecifier(args[index], formatSpecifier, form, cut);
        out += filled;
        const std::string_view after = pattern.substr(close + 1);
        const std::size_t tags = tagsAt(after);
        if (const std::optional<Josa::DoubleForm> particle = Josa::doubleFormAt(after.substr(tags))) {
            out += after.substr(0, tags);
            out += Josa::pick(filled, particle->pair);
            // `i` rests on the closing brace, so this lands on the particle's last byte and the
            // loop's own step moves past it. Tags with no particle after them are left for the
            // loop to copy.
            i += tags + particle->length;
        }
    }
    return out;
}

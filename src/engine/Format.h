#pragma once
// Fills the game's text patterns: {0}, {0:N0} (digit groups), {0:N1}, {0:D2}, {0:D}. A double-form particle
// right after a placeholder ("{0}을(를)", "{1}</color>(으)로") becomes the one the filled word takes.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class Format {
public:
    using Arg = std::variant<int64_t, double, std::string>;
    // How {0:N0} writes a whole number, from the widest to the shortest.
    enum class NumberForm { Grouped, TwoUnits, OneDecimal };
    // What the Korean forms do with the digits they leave out: a counter cuts them off, never showing
    // more than it holds; a price rounds them up, never asking less than it costs.
    enum class Cut { Down, Up };

    template <class... Args>
    static std::string format(std::string_view pattern, const Args&... args)
    {
        std::vector<Arg> list{toArg(args)...};
        return formatList(pattern, list);
    }
    static std::string formatList(std::string_view pattern, const std::vector<Arg>& args,
                                  NumberForm form = NumberForm::Grouped, Cut cut = Cut::Down);

    // The pattern filled once per number form, widest first, for a text that picks the one it can show.
    template <class... Args>
    static std::vector<std::string> forms(std::string_view pattern, const Args&... args)
    {
        return formsOf(pattern, {toArg(args)...}, Cut::Down);
    }
    // The same for a price: its Korean forms round up.
    template <class... Args>
    static std::vector<std::string> priceForms(std::string_view pattern, const Args&... args)
    {
        return formsOf(pattern, {toArg(args)...}, Cut::Up);
    }

    // 18271045134 -> "18,271,045,134" (Grouped), "182억 7,104만" (TwoUnits), "182.7억" (OneDecimal);
    // rounded up: "182억 7,105만", "182.8억".
    static std::string number(int64_t value, NumberForm form, Cut cut = Cut::Down);

    // 1234567 -> "1,234,567".
    static std::string groupDigits(int64_t value);
    // 1234.56 with 1 decimal -> "1,234.6".
    static std::string groupDigits(double value, int decimals);

private:
    template <class T>
    static Arg toArg(const T& value)
    {
        if constexpr (std::is_same_v<T, bool>)
            return Arg(std::string(value ? "True" : "False"));
        else if constexpr (std::is_integral_v<T>)
            return Arg(static_cast<int64_t>(value));
        else if constexpr (std::is_floating_point_v<T>)
            return Arg(static_cast<double>(value));
        else
            return Arg(std::string(value));
    }
    static std::vector<std::string> formsOf(std::string_view pattern, const std::vector<Arg>& args, Cut cut);
    static std::string applyFormatSpecifier(const Arg& arg, std::string_view formatSpecifier, NumberForm form,
                                            Cut cut);
};

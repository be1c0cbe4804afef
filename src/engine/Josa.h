#pragma once
// Picks the Korean particle (을/를, 이/가, 은/는, 과/와, 으로/로) that follows a word or a number as it is read.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class Josa {
public:
    enum class Pair { Object, Subject, Topic, With, Toward };

    // The particle of `pair` after `word` ("쌀가루" → "를", "1,500,000" → "을", "밀가루 공장" → "으로");
    // the double form ("을(를)", "(으)로") when the word's last sound is not sure (a Latin word, a symbol).
    static std::string pick(std::string_view word, Pair pair);

    // A double form at the start of `text` ("을(를)", "를(을)", "이(가)", "은(는)", "와(과)", "(으)로", …).
    struct DoubleForm {
        Pair pair;
        std::size_t length;
    };
    static std::optional<DoubleForm> doubleFormAt(std::string_view text);
};

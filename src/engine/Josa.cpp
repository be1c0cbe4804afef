#include "engine/Josa.h"

#include <array>
#include <cstdint>

namespace {
// How a reading ends: the particles differ after a vowel, after ㄹ (only for (으)로) and after any other final.
enum class Sound { Vowel, Rieul, Consonant, Unsure };

struct Particles {
    const char* afterConsonant;
    const char* afterVowel;
    const char* unsure;
};
constexpr std::array<Particles, 5> PARTICLES{{
    {"을", "를", "을(를)"},
    {"이", "가", "이(가)"},
    {"은", "는", "은(는)"},
    {"과", "와", "와(과)"},
    {"으로", "로", "(으)로"},
}};

// 영 일 이 삼 사 오 육 칠 팔 구, as a digit read on its own.
constexpr std::array<Sound, 10> DIGIT_SOUNDS{Sound::Consonant, Sound::Rieul, Sound::Vowel,     Sound::Consonant,
                                             Sound::Vowel,     Sound::Vowel, Sound::Consonant, Sound::Rieul,
                                             Sound::Rieul,     Sound::Vowel};
// 십 백 천: a whole number's last nonzero digit in the tens, hundreds or thousands.
constexpr Sound PLACE_SOUND = Sound::Consonant;
// 만 억 조 경 해: the unit closing a whole number whose lowest four digits are zero.
constexpr std::array<Sound, 5> LARGE_UNIT_SOUNDS{Sound::Consonant, Sound::Consonant, Sound::Vowel, Sound::Consonant,
                                                 Sound::Vowel};

// A single capital read by its name: 에이 비 씨 … 엘 엠 엔 … 알 ….
Sound letterSound(char letter)
{
    if (letter == 'L' || letter == 'R')
        return Sound::Rieul;
    if (letter == 'M' || letter == 'N')
        return Sound::Consonant;
    return Sound::Vowel;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLatin(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// The word without trailing spaces and rich-text tags, which are not read.
std::string_view spoken(std::string_view word)
{
    for (;;) {
        while (!word.empty() && (word.back() == ' ' || word.back() == '\n' || word.back() == '\t'))
            word.remove_suffix(1);
        if (word.empty() || word.back() != '>')
            return word;
        const std::size_t open = word.rfind('<');
        if (open == std::string_view::npos)
            return word;
        word = word.substr(0, open);
    }
}

// A number at the end of `word` as read aloud: "1,500,000" is 백오십만, "1.5" is 일 점 오, "0" is 영.
Sound numberSound(std::string_view word)
{
    std::size_t start = word.size();
    while (start > 0 && (isDigit(word[start - 1]) || word[start - 1] == ',' || word[start - 1] == '.'))
        --start;
    const std::string_view number = word.substr(start);
    if (number.find('.') != std::string_view::npos)
        return DIGIT_SOUNDS[static_cast<std::size_t>(number.back() - '0')];
    std::size_t zeros = 0;
    std::size_t digits = 0;
    bool nonzeroSeen = false;
    for (auto it = number.rbegin(); it != number.rend(); ++it) {
        if (*it == ',')
            continue;
        ++digits;
        if (*it != '0')
            nonzeroSeen = true;
        else if (!nonzeroSeen)
            ++zeros;
    }
    if (!nonzeroSeen)
        return DIGIT_SOUNDS[0];
    if (zeros == 0)
        return DIGIT_SOUNDS[static_cast<std::size_t>(number.back() - '0')];
    if (zeros < 4)
        return PLACE_SOUND;
    const std::size_t unit = zeros / 4 - 1;
    return unit < LARGE_UNIT_SOUNDS.size() ? LARGE_UNIT_SOUNDS[unit] : Sound::Unsure;
}

// The last code point of well-formed UTF-8 text, or 0.
char32_t lastCodePoint(std::string_view text)
{
    std::size_t at = text.size();
    while (at > 0 && (static_cast<unsigned char>(text[at - 1]) & 0xC0) == 0x80)
        --at;
    if (at == 0)
        return 0;
    const auto lead = static_cast<unsigned char>(text[at - 1]);
    const std::string_view tail = text.substr(at);
    if (lead < 0x80 && tail.empty())
        return lead;
    if ((lead & 0xF0) == 0xE0 && tail.size() == 2)
        return static_cast<char32_t>((lead & 0x0F) << 12 | (static_cast<unsigned char>(tail[0]) & 0x3F) << 6 |
                                     (static_cast<unsigned char>(tail[1]) & 0x3F));
    return 0;
}

constexpr char32_t HANGUL_FIRST = 0xAC00;
constexpr char32_t HANGUL_LAST = 0xD7A3;
constexpr char32_t FINALS = 28;
constexpr char32_t FINAL_RIEUL = 8;

Sound lastSound(std::string_view word)
{
    word = spoken(word);
    if (word.empty())
        return Sound::Unsure;
    const char last = word.back();
    if (isDigit(last))
        return numberSound(word);
    if (last == '%')
        return Sound::Vowel; // 퍼센트
    if (isLatin(last)) {
        const bool single = word.size() == 1 || !isLatin(word[word.size() - 2]);
        return single && last >= 'A' && last <= 'Z' ? letterSound(last) : Sound::Unsure;
    }
    const char32_t syllable = lastCodePoint(word);
    if (syllable < HANGUL_FIRST || syllable > HANGUL_LAST)
        return Sound::Unsure;
    const char32_t final = (syllable - HANGUL_FIRST) % FINALS;
    if (final == 0)
        return Sound::Vowel;
    return final == FINAL_RIEUL ? Sound::Rieul : Sound::Consonant;
}

struct Written {
    std::string_view text;
    Josa::Pair pair;
};
constexpr std::array<Written, 9> DOUBLE_FORMS{{
    {"을(를)", Josa::Pair::Object},
    {"를(을)", Josa::Pair::Object},
    {"이(가)", Josa::Pair::Subject},
    {"가(이)", Josa::Pair::Subject},
    {"은(는)", Josa::Pair::Topic},
    {"는(은)", Josa::Pair::Topic},
    {"와(과)", Josa::Pair::With},
    {"과(와)", Josa::Pair::With},
    {"(으)로", Josa::Pair::Toward},
}};
}

std::string Josa::pick(std::string_view word, Pair pair)
{
    const Particles& particles = PARTICLES[static_cast<std::size_t>(pair)];
    switch (lastSound(word)) {
    case Sound::Vowel: return particles.afterVowel;
    case Sound::Rieul: return pair == Pair::Toward ? particles.afterVowel : particles.afterConsonant;
    case Sound::Consonant: return particles.afterConsonant;
    case Sound::Unsure: break;
    }
    return particles.unsure;
}

std::optional<Josa::DoubleForm> Josa::doubleFormAt(std::string_view text)
{
    for (const Written& written : DOUBLE_FORMS)
        if (text.substr(0, written.text.size()) == written.text)
            return DoubleForm{written.pair, written.text.size()};
    return std::nullopt;
}

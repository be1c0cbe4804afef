/*
 * Finds the font files for regular and bold text through fontconfig, with fixed paths behind it.
 * The first caller of prefetch() or find() starts one background task that looks up both, and
 * later callers share its result. An early prefetch() lets that work run while other things start,
 * whereas find() blocks until it is done. Even an empty result is kept for the rest of the run.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <future>
#include <memory>
#include <mutex>
#include <string_view>

namespace {

constexpr const char* REGULAR_PATTERN = "NanumGothic";
constexpr const char* BOLD_PATTERN = "NanumGothic:bold";
constexpr const char* REGULAR_FALLBACK = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
constexpr const char* BOLD_FALLBACK = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";
// Any font that covers Korean, when Nanum is missing.
constexpr const char* KOREAN_PATTERN = "sans-serif:lang=ko";

struct ConfigDeleter {
    void operator()(FcConfig* config) const { FcConfigDestroy(config); }
};
struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct Match {
    std::string file;
    std::string family;
    int weight = 0;
    bool coversKorean = false;
};

// What `fc-match <pattern>` would print.
Match bestMatch(FcConfig* config, const char* patternText)
{
    // The pattern is parsed, then completed by the configuration's rules and fontconfig's
    // defaults, both of which FcFontMatch expects to have been applied.
    PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(patternText)));
    if (!pattern)
        return {};
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    if (!match)
        return {};
    Match found;
    FcChar8* text = nullptr;
    // The returned text belongs to the matched pattern, so it is copied before the pattern is
    // destroyed.
    if (FcPatternGetString(match.get(), FC_FILE, 0, &text) == FcResultMatch)
        found.file = reinterpret_cast<const char*>(text);
    if (FcPatternGetString(match.get(), FC_FAMILY, 0, &text) == FcResultMatch)
        found.family = reinterpret_cast<const char*>(text);
    FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &found.weight);
    FcLangSet* languages = nullptr;
    // Anything but a different language counts, so a font listed for Korean of one territory also
    // passes.
    if (FcPatternGetLangSet(match.get(), FC_LANG, 0, &languages) == FcResultMatch)
        found.coversKorean = FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ko")) != FcLangDifferentLang;
    return found;
}

// FcFontMatch gives the nearest font it has, even when the wanted family or weight is not
// installed, so the answer is checked for family, weight and an existing file.
bool isUsable(const Match& match, bool bold)
{
    bool nanum = std::string_view(match.family).starts_with("NanumGothic");
    return nanum && (!bold || match.weight >= FC_WEIGHT_BOLD) && std::filesystem::exists(match.file);
}

struct FontFiles {
    std::string regular;
    std::string bold;
};

// The system's fonts do not change while the game runs: one lookup serves every renderer.
std::mutex g_lookupMutex;
std::shared_future<FontFiles> g_lookup;

}

void FontLocator::prefetch()
{
    std::lock_guard lock(g_lookupMutex);
    // The future is invalid only until the first launch; testing it under the lock keeps two
    // threads from each starting a lookup.
    if (!g_lookup.valid())
        g_lookup = std::async(std::launch::async, [] { return FontFiles{lookUp(false), lookUp(true)}; }).share();
}

std::string FontLocator::find(bool bold)
{
    prefetch();
    std::shared_future<FontFiles> lookup;
    {
        std::lock_guard lock(g_lookupMutex);
        // Only the copy is made under the lock; waiting happens outside it, so other callers are
        // not held up by the mutex.
        lookup = g_lookup;
    }
    const FontFiles& files = lookup.get();
    return bold ? files.bold : files.regular;
}

std::string FontLocator::lookUp(bool bold)
{
    // A private configuration, destroyed afterwards, so nothing of fontconfig stays behind.
    ConfigPtr config(FcInitLoadConfigAndFonts());
    if (config) {
        Match match = bestMatch(config.get(), bold ? BOLD_PATTERN : REGULAR_PATTERN);
        if (isUsable(match, bold))
            return match.file;
    }
    const char* fallback = bold ? BOLD_FALLBACK : REGULAR_FALLBACK;
    if (std::filesystem::exists(fallback))
        return fallback;
    // A missing bold font gives an empty path: the search for any Korean font serves the regular
    // face only, and needs a loaded configuration.
    if (!config || bold)
        return {};
    Match korean = bestMatch(config.get(), KOREAN_PATTERN);
    // The nearest sans-serif may still lack Korean, so its language coverage is checked before it
    // is accepted.
    return korean.coversKorean && std::filesystem::exists(korean.file) ? korean.file : std::string{};
}

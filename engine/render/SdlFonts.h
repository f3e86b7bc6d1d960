#pragma once

#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <utility>

namespace engine {

/// DejaVu Sans, regular and bold, opened at each pixel size on first use. Private to the renderer.
class SdlFonts {
public:
    SdlFonts() = default;
    ~SdlFonts();
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    /// The font at pixelSize, or none when it cannot be opened (logged once).
    TTF_Font* Get(int pixelSize, bool bold);

private:
    bool Initialise();

    enum class State { Fresh, Ready, Failed };
    State mState = State::Fresh;
    bool mTtfStarted = false;
    std::filesystem::path mRegular;
    std::filesystem::path mBold;
    std::map<std::pair<int, bool>, TTF_Font*> mFonts;
};

}  // namespace engine

/*
 * Looks up rendered text by a string key and renders it on a miss. Entries live in a list ordered
 * by use, while a map from key to list position finds them quickly; the two must change together.
 * Get drives both, evicts at capacity and calls Render, which goes from font to surface to
 * texture.
 */
#include "engine/render/SdlTextCache.h"

#include <fmt/format.h>

#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

int WrappedAlign(TextAlign align) {
    switch (align) {
        case TextAlign::Left:
            return TTF_WRAPPED_ALIGN_LEFT;
        case TextAlign::Center:
            return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlign::Right:
            return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

}  // namespace

// A capacity of 0 becomes 1, since eviction would otherwise call back() on an empty list.
SdlTextCache::SdlTextCache(SDL_Renderer* renderer, std::size_t capacity)
    : mRenderer(renderer), mCapacity(capacity == 0 ? 1 : capacity) {}

SdlTextCache::~SdlTextCache() {
    for (Entry& e : mEntries) {
        if (e.texture.texture) SDL_DestroyTexture(e.texture.texture);
    }
}

// The reference points into a list node, so it holds only until a later call evicts that entry.
const SdlTextCache::Texture& SdlTextCache::Get(std::string_view text, int pixelSize, bool bold,
                                               TextAlign align) {
    // The key is built in a buffer kept between calls, so finding a text drawn before allocates nothing.
    mKey.clear();
    // The free text goes last, so a '|' inside it cannot be mistaken for a separator: bold centred
    // "a|b" at 40 gives "40|1|1|a|b".
    fmt::format_to(std::back_inserter(mKey), "{}|{}|{}|{}", pixelSize, bold ? 1 : 0, static_cast<int>(align),
                   text);
    if (auto it = mIndex.find(mKey); it != mIndex.end()) {
        // Splicing relinks the node without copying it, so the iterators in mIndex stay valid.
        mEntries.splice(mEntries.begin(), mEntries, it->second);
        return it->second->texture;
    }
    if (mEntries.size() >= mCapacity) {
        Entry& oldest = mEntries.back();
        if (oldest.texture.texture) SDL_DestroyTexture(oldest.texture.texture);
        // The index entry goes first, because oldest.key dies with the node.
        mIndex.erase(oldest.key);
        mEntries.pop_back();
    }
    // A failed render is kept too, so a text that cannot be drawn is not retried (and logged) every frame.
    mEntries.push_front({mKey, Render(text, pixelSize, bold, align)});
    mIndex.emplace(mKey, mEntries.begin());
    return mEntries.front().texture;
}

SdlTextCache::Texture SdlTextCache::Render(std::string_view text, int pixelSize, bool bold, TextAlign align) {
    TTF_Font* font = mFonts.Get(pixelSize, bold);
    if (!font) return {};
    // Alignment is state on the shared font, so it is set before each render.
    TTF_SetFontWrappedAlign(font, WrappedAlign(align));
    // A string_view need not end in a null, which SDL_ttf requires.
    const std::string owned(text);
    // A wrap length of 0 breaks lines at '\n' only.
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, owned.c_str(), SDL_Color{255, 255, 255, 255}, 0);
    if (!surface) {
        Log::Warning("SdlTextCache: cannot render \"{}\": {}", owned, TTF_GetError());
        return {};
    }
    Texture result;
    result.texture = SDL_CreateTextureFromSurface(mRenderer, surface);
    result.width = surface->w;
    result.height = surface->h;
    SDL_FreeSurface(surface);
    if (!result.texture) {
        Log::Warning("SdlTextCache: cannot make a texture for \"{}\": {}", owned, SDL_GetError());
        return {};
    }
    SDL_SetTextureBlendMode(result.texture, SDL_BLENDMODE_BLEND);
    return result;
}

}  // namespace engine

#pragma once

namespace frame::ui_sprites {

// The images of the covers, overlays, keyboard and talk box, by role, as
// the asset generator names them.

// Loading cover: two full-width layers hung from the top centre, and the
// emblem beside the loading text.
inline constexpr const char* kLoadingCoverBack = "spr_loading_cover_back";
inline constexpr const char* kLoadingCoverFront = "spr_loading_cover_front";
inline constexpr const char* kLoadingEmblem = "spr_loading_emblem";

// Name keyboard.
inline constexpr const char* kKeyboardHeaderHalf = "spr_kb_header_half";
inline constexpr const char* kKeyboardTextGuide = "spr_kb_text_guide";
inline constexpr const char* kKeyboardAlbumIcon = "spr_kb_album_icon";
inline constexpr const char* kKeyboardPictureBox = "spr_kb_picture_box";
inline constexpr const char* kKeyboardKey = "spr_kb_key";  // frames 0 normal, 1 pressed
inline constexpr const char* kKeyboardDefaultIcon = "spr_kb_default_icon";
inline constexpr const char* kIconErase = "spr_icon_erase";

// Talk box and its animated "next" indicator.
inline constexpr const char* kTalkBox = "spr_talkbox";
inline constexpr const char* kTalkNext = "spr_talk_next";

// Waiting overlay: frame 0 stays still, frame 1 spins over it.
inline constexpr const char* kWaitIcon = "spr_wait_icon";

// Side shade behind a column of buttons (hangs from the left edge; the
// right one is its mirror image).
inline constexpr const char* kSidePanel = "spr_side_panel";

}  // namespace frame::ui_sprites

/*
 * Names the widget images once, so that drawing code refers to a constant and an image name can
 * change in one place. The values are plain strings that code such as the name keyboard passes to
 * plat::sprite to get the image, so the compiler can't catch a name with no matching asset. The
 * namespace is shared with ui_sprites_overlays.h, and a constant defined in both would clash
 * wherever both are included.
 */
#pragma once

namespace frame::ui_sprites {

// The widget images by role, as the asset generator names them. Every
// button back sprite has three frames: 0 normal, 1 pressed, 2 disabled.
inline constexpr const char* kButton = "spr_button";
// The name keyboard puts this behind its erase button, as both the drawn image and the mask.
inline constexpr const char* kButtonCancel = "spr_button_cancel";
// The name keyboard's enter button takes this the same way, with kIconOk as its icon.
inline constexpr const char* kButtonConfirm = "spr_button_confirm";
inline constexpr const char* kButtonMenuColumn = "spr_button_mm";
inline constexpr const char* kButtonHex = "spr_button_hex";
inline constexpr const char* kButtonHexDecor = "spr_button_hex_decor";
inline constexpr const char* kButtonBox = "spr_button_box";
inline constexpr const char* kButtonText = "spr_button_txt";
inline constexpr const char* kButtonMenuTile = "spr_button_menu";
inline constexpr const char* kHatchPlate = "spr_hatch_plate";
inline constexpr const char* kButtonMini = "spr_button_mini";
inline constexpr const char* kButtonStepper = "spr_button_stepper";
inline constexpr const char* kListRowMask = "spr_list_row_mask";
inline constexpr const char* kListRowHighlight = "spr_list_row_highlight";
inline constexpr const char* kListSeparator = "spr_list_separator";
inline constexpr const char* kBadgeNotification = "spr_badge_notification";
inline constexpr const char* kBadge = "spr_badge";


// Message boxes.
inline constexpr const char* kMessageBoxHalf = "spr_message_half";
inline constexpr const char* kSlotFrame = "spr_slot_frame";
inline constexpr const char* kIconEgg = "spr_icon_egg";
inline constexpr const char* kIconPlaceholder = "spr_icon_placeholder";
inline constexpr const char* kIconOk = "spr_icon_ok";
inline constexpr const char* kBadgeLevel = "spr_badge_level";

// The status bar.
inline constexpr const char* kBarStripA = "spr_bar_strip_a";
inline constexpr const char* kBarStripB = "spr_bar_strip_b";
inline constexpr const char* kIconCoins = "spr_icon_coins";
inline constexpr const char* kIconChroma = "spr_icon_chroma";
inline constexpr const char* kIconMagma = "spr_icon_magma";
inline constexpr const char* kIconFestival = "spr_icon_festival_points";

}  // namespace frame::ui_sprites

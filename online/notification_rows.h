#pragma once
#include <string>

// What one inbox row shows for a Notification record: the orange main
// text, the sub-text, the kind's icon, the rival's avatar (server kinds
// about another rescuer), the right-hand marker (the rematch still open on
// a lost battle, or a gift not taken yet, which wins), and the unread
// badge.

namespace online {

enum class RowMarker { None, Rematch, Attachment };

struct RowLook {
  std::string main, sub;
  std::string icon;      // a sprite name, or "" for the sprite number below
  int icon_number = -1;  // the festival's icon
  int avatar = -1;       // frame of the avatar strip, -1 for none
  RowMarker marker = RowMarker::None;
  bool unread = true;
};

RowLook row_look(int record);

// A record's text field (default when absent) and number field.
std::string notification_text(int record, const char* suffix, const char* def);
int notification_int(int record, const char* suffix, int def);

// The title of the festival a record names, "????" when unknown.
std::string notification_festival_title(int record);

}  // namespace online

#pragma once

// Connects the inbox to the creature hub's notification tile
// (connect_inbox), and adds the `inbox` field to the state dump
// (add_inbox_dump_field): {"tab", "rows" (entries of the tab),
// "shown" (record numbers of the rows on screen, by row), "unread"
// (entries of the tab not read yet), "detail" (the record of the detail
// view, -1 on the list), "offer" (the label of the gift offered, "" for
// none)}, or null while no inbox is up.

namespace online {

void connect_inbox();
void add_inbox_dump_field();

}  // namespace online

#pragma once
// What a screen reader finds in a painted list: the list, each row as an item with its name,
// description, state and actions (press activates it as Enter does), and the widgets laid over
// the rows (a field's editor, the footer) under the list, where the tree leads to them.
namespace AppListAccessible {

// Makes every AppListView answer with that interface; idempotent.
void install();

} // namespace AppListAccessible

#pragma once
// What a screen reader finds in a painted list: the list, each row as an item with its name,
// description, state and actions (press activates it as Enter does), the parts of a row that act
// on their own (status chips: name, checked state, press) under the row, and the widgets laid
// over the rows (a field's editor, the footer) under the list, where the tree leads to them.
class AppListView;

namespace AppListAccessible {

// Makes every AppListView answer with that interface; idempotent.
void install();
// Tells assistive technology that row `row` changed: its description and its parts' states.
void rowChanged(AppListView *view, int row);

} // namespace AppListAccessible

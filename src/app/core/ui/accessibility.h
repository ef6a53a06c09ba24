#pragma once
// Accessible roles of the design system's custom-painted widgets that are not buttons: painted
// texts and key caps read as static text with their text as the name. Buttons derive from
// QAbstractButton and carry the button role already. A scroll area with no name nearer is named
// after the title of its page.
class QString;
class QWidget;

class DesignAccessibility {
public:
    // Installs the factory once; every painted text calls it.
    static void ensureInstalled();
    // The title of the page `w` is in: its frame's, else, in a shell, the one its top bar shows.
    static QString pageTitle(const QWidget *w);
};

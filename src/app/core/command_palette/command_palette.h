#pragma once
// The command palette: a search dialog over a registry of commands grouped as pages and
// actions, offering the recently used ones when the query is empty.
#include "app/core/ui/hover_button.h"
#include "platform/reactive/controller.h"
#include "platform/reactive/rx.h"

#include <QCoroTask>
#include <QWidget>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

enum class CommandGroup { pages = 0, actions = 1, recent = 2 };
QString commandGroupHeader(CommandGroup group);  // "Sayfalar", "Aksiyonlar", "Son ziyaretler"

struct Command {
    QString id;
    QString title;
    QString subtitle;
    char32_t icon = 0;
    CommandGroup group = CommandGroup::pages;
    QStringList keywords;
    std::function<void()> run;
};

class CommandRegistry : public Controller {
public:
    static constexpr const char *kBox = "command_palette_recent";
    static constexpr const char *kRecentKey = "recent_ids";

    RxMap<QString, Command> commands;
    RxList<QString> recentIds;

    static CommandRegistry &instance();

    // The commands of recentIds in order, skipping ids without a registered command.
    QList<Command> recent() const;
    // Groups in order with non-empty lists: for an empty query recent (first 8), pages and
    // actions; for a query the 20 best matches split into pages and actions.
    QList<std::pair<CommandGroup, QList<Command>>> search(const QString &query) const;
    // 0: no match. Prefix of the title beats a word start, beats a substring, beats keywords.
    static int score(const Command &command, const QString &loweredQuery);

protected:
    void onInit() override;
    void onClose() override;

private:
    void initBox();
    bool m_boxOpen = false;
};

// The palette dialog (its state lives here while it is open). It covers the window's area
// above the barrier and places the palette itself, so the placement follows the window width
// while it is open; a press outside the palette counts as a tap on the barrier.
class CommandPaletteView : public QWidget {
    Q_OBJECT
public:
    explicit CommandPaletteView(QWidget *parent = nullptr);
    class QLineEdit *searchField() const { return m_field; }
    QWidget *frame() const { return m_frame; }
    class GlassSurface *glass() const { return m_glass; }
    int selectedIndex() const { return m_selected; }
    QList<Command> flatList() const { return m_flat; }
    QString countText() const;
    bool isClearVisible() const;
    void moveSelection(int step);
    void runSelected();

    QRect paletteGeometry() const { return m_frame->geometry(); }
    void close();
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int) const override { return QWIDGETSIZE_MAX; }

protected:
    void resizeEvent(QResizeEvent *) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void layoutPalette();
    void rebuildResults();
    void runCommand(const Command &c);

    QWidget *m_frame;
    GlassSurface *m_glass;
    QLineEdit *m_field;
    QWidget *m_clear;
    QWidget *m_results;
    class AppText *m_count;
    QList<Command> m_flat;
    int m_selected = 0;
};

class CommandPalette {
public:
    // Opens the palette unless one is open; completes when it closes.
    static QCoro::Task<> show(QWidget *context);
    // Opens it now and returns its view, or null when a palette is already open or none could
    // be opened.
    static CommandPaletteView *open(QWidget *context);
    static bool isOpen();
};

// The search hint button of the top bar: "Ara" with the key chip "Ctrl+K".
class CmdKHintButton : public HoverButton {
    Q_OBJECT
public:
    explicit CmdKHintButton(QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *) override;
};

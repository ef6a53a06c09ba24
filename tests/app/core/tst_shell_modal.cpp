/*
 * Drives modals, the command palette and the global shortcuts by key presses and clicks on a shown
 * window. The Window helper installs an OverlayHost and wraps a focusable content widget in
 * GlobalShortcuts, so keys start at the focused widget and opened modals land on one stack that
 * the tests count. A modal reports its end through its result handle, or through a coroutine for
 * the confirm dialog, and an invalid value means it was dismissed. Commands and recents come from
 * CommandRegistry and BoxStore, so init() resets Di and closes the boxes before each test.
 */
#include "app/core/command_palette/command_palette.h"
#include "app/core/navigation/history_controls.h"
#include "app/core/navigation/navigation_controller.h"
#include "app/core/shortcuts/app_shortcuts.h"
#include "app/core/ui/adaptive_modal.h"
#include "app/core/ui/app_button.h"
#include "app/core/ui/app_text.h"
#include "app/core/ui/components/app_action_button.h"
#include "support/page_fixture.h"
#include "platform/overlay/dialog_host.h"
#include "platform/overlay/modal_layer.h"
#include "platform/overlay/overlay_host.h"
#include "platform/reactive/di.h"
#include "platform/storage/box_store.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QCoroTask>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <boost/json.hpp>

namespace {

void flush()
{
    // Repeated because handling one round of events can post the next, for instance when an answer
    // in a dialog resumes a waiting coroutine.
    for (int i = 0; i < 6; ++i) QCoreApplication::processEvents();
}

// A window with an overlay host and the global bindings around a focusable content area.
struct Window {
    // Held by value, so the layout's widgets and any modal still open go away when the helper
    // leaves the test's scope.
    QWidget window;
    QWidget *content;
    GlobalShortcuts *shortcuts;
    explicit Window(int width, int height = 800)
    {
        // The host must exist before a modal opens; top() and openCount() look it up through the
        // window.
        OverlayHost::install(&window);
        auto *l = new QVBoxLayout(&window);
        l->setContentsMargins(0, 0, 0, 0);
        content = new QWidget;
        // A plain QWidget accepts no focus by click or Tab. With this policy the content can stand
        // in for a page that holds the keyboard.
        content->setFocusPolicy(Qt::StrongFocus);
        shortcuts = new GlobalShortcuts(content);
        l->addWidget(shortcuts);
        window.resize(width, height);
        window.show();
        // QApplication::focusWidget() reports focus only within the active window, so the window
        // has to be up before the content takes the focus.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        content->setFocus();
        flush();
    }
    ModalLayer *top() const { return OverlayHost::of(&window)->topModal(); }
    int openCount() const { return int(OverlayHost::of(&window)->modals().size()); }
    void key(int key, Qt::KeyboardModifiers mods = {})
    {
        // The key goes where a user's would: into an open modal if that has the focus, otherwise
        // to the content, from which an unhandled key travels up to GlobalShortcuts.
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : content;
        QTest::keyClick(target, Qt::Key(key), mods);
        flush();
    }
};

// run stays empty, so a test that executes the command has to set it first.
Command cmd(const QString &id, const QString &title, CommandGroup group)
{
    Command c;
    c.id = id;
    c.title = title;
    c.group = group;
    return c;
}

} // namespace

class tst_ShellModal : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        PageFixture::initCore();
        // Boxes go into the temporary directory, away from any stored user data.
        BoxStore::init(m_boxes.path());
    }
    void init()
    {
        Di::reset();
        // Only closes the boxes. What an earlier test wrote stays on disk and is read again when
        // the box is next opened.
        BoxStore::closeAll();
    }

    // The switch lies exactly at 600: 599 still gets a bottom sheet and 600 already a dialog.
    void modalKindByWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("sheet");
        QTest::newRow("599: bottom sheet") << 599 << true;
        QTest::newRow("600: dialog") << 600 << false;
        QTest::newRow("1280: dialog") << 1280 << false;
    }
    void modalKindByWidth()
    {
        QFETCH(int, width);
        QFETCH(bool, sheet);
        Window w(width);
        // The last argument builds the body. The modal is on the stack when open() returns, so
        // top() is read without a flush.
        const OpenModal m = AdaptiveModal::open(w.content, QStringLiteral("Sağlık kaydı"), [](QWidget *) {
            return new AppText(QStringLiteral("Form"), [](const AppThemeContext &c) { return c.text().bodyMedium; });
        });
        QVERIFY(m.result);
        QCOMPARE(m.isSheet, sheet);
        ModalLayer *layer = w.top();
        QVERIFY(layer);
        QCOMPARE(layer->kind(), sheet ? ModalKind::BottomSheet : ModalKind::Dialog);
        if (sheet) {
            // A sheet opens at factor 0.6 and may range from 0.4 to 0.92.
            QCOMPARE(layer->sheetFactor(), 0.6);
            QCOMPARE(layer->config().minHeightFactor, 0.4);
            QCOMPARE(layer->config().maxHeightFactor, 0.92);
            QVERIFY(!m.panel->findChild<QWidget *>(QStringLiteral("modalClose")));  // no close button
        } else {
            // The panel is at most 560 wide and keeps 16 from the window's edges.
            const QRect visual = m.panel->geometry().adjusted(16, 16, -16, -16);
            // The panel's geometry includes a margin of 16 on each side, so a panel 592 wide
            // counts as 560 here. In the 600 wide window the gaps to the edges leave 568, so the
            // limit of 560 still applies.
            QVERIFY2(visual.width() <= 560, qPrintable(QString::number(visual.width())));
            QVERIFY(m.panel->mapTo(&w.window, QPoint(16, 0)).x() >= 16);
            QCOMPARE(m.panel->findChild<QAbstractButton *>(QStringLiteral("modalClose"))->toolTip(),
                     QStringLiteral("Kapat (Esc)"));
        }
        QCOMPARE(m.panel->findChild<AppText *>(QStringLiteral("modalTitle"))->text(), QStringLiteral("Sağlık kaydı"));
    }

    // Only the confirm button answers true. The four other ways out all answer false, so a caller
    // needs no separate case for a dismissed dialog.
    void confirmAnswers_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("answer");
        QTest::newRow("confirm") << "confirm" << true;
        QTest::newRow("Vazgeç") << "cancel" << false;
        QTest::newRow("Escape") << "escape" << false;
        QTest::newRow("close button") << "close" << false;
        QTest::newRow("barrier") << "barrier" << false;
    }
    void confirmAnswers()
    {
        QFETCH(QString, how);
        Window w(1280);
        // An optional keeps "not answered yet" apart from false, so a dismissal that never resumes
        // the coroutine fails the test.
        std::optional<bool> answer;
        // The window serves as the context object, which ties the continuation to its lifetime; a
        // late answer is not delivered once the window is gone.
        QCoro::connect(showConfirmDialog(w.content, QStringLiteral("Duyuruyu Sil"),
                                         QStringLiteral("Bu duyuru silinecek."), QStringLiteral("Sil"), true),
                       &w.window, [&answer](bool v) { answer = v; });
        flush();
        ModalLayer *layer = w.top();
        QVERIFY(layer);
        QWidget *panel = layer->content();
        QCOMPARE(panel->findChild<AppText *>(QStringLiteral("confirmMessage"))->text(), QStringLiteral("Bu duyuru silinecek."));
        if (how == QLatin1String("confirm")) QTest::mouseClick(panel->findChild<QAbstractButton *>(QStringLiteral("confirmOk")), Qt::LeftButton);
        if (how == QLatin1String("cancel")) QTest::mouseClick(panel->findChild<QAbstractButton *>(QStringLiteral("confirmCancel")), Qt::LeftButton);
        if (how == QLatin1String("close")) QTest::mouseClick(panel->findChild<QAbstractButton *>(QStringLiteral("modalClose")), Qt::LeftButton);
        if (how == QLatin1String("escape")) w.key(Qt::Key_Escape);
        // (5, 5) lies in the barrier's corner, outside the panel.
        if (how == QLatin1String("barrier")) QTest::mouseClick(layer->barrier(), Qt::LeftButton, {}, QPoint(5, 5));
        flush();
        QVERIFY(answer.has_value());
        QTEST(*answer, "answer");
    }

    void confirmButtonColour_data()
    {
        QTest::addColumn<bool>("destructive");
        QTest::addColumn<QColor>("fill");
        QTest::newRow("destructive") << true << QColor("#EF4444");
        QTest::newRow("plain") << false << QColor("#FF8C42");  // the theme's primary (guest: nursery orange)
    }
    void confirmButtonColour()
    {
        QFETCH(bool, destructive);
        Window w(1280);
        // Set before the dialog is opened, since the expected plain fill is this theme's primary
        // colour. The destructive fill is a red of its own.
        PageFixture::useTheme(AppRole::misafir, false);
        const OpenModal m = AdaptiveModal::openConfirm(w.content, QStringLiteral("Tüm sınıfa uygula"),
                                                       QStringLiteral("Emin misiniz?"), QStringLiteral("Tümüne uygula"),
                                                       destructive);
        auto *ok = m.panel->findChild<AppButton *>(QStringLiteral("confirmOk"));
        QCOMPARE(ok->text(), QStringLiteral("Tümüne uygula"));
        QTEST(ok->fillColor(), "fill");
    }

    // The primary action answers Enter from a single-line field or a calendar and Ctrl+Enter
    // from a multi-line one; the first field has the focus as the form opens. Nothing is pressed
    // when no one action is primary or the primary one is busy saving.
    void enterPressesThePrimaryAction_data()
    {
        // Names the form variant that the builder below assembles; each one differs from the
        // others in its field, its buttons or their state.
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("focusedOnOpen");
        QTest::addColumn<QVariant>("result");   // invalid: still open
        const int none = int(Qt::NoModifier);
        QTest::newRow("named primary, Return in a line") << "named" << none << "Ad" << QVariant(QStringLiteral("kaydet"));
        QTest::newRow("one filled button, none named") << "filled" << none << "Ad" << QVariant(QStringLiteral("kaydet"));
        QTest::newRow("two filled buttons, none named") << "twoFilled" << none << "Ad" << QVariant();
        QTest::newRow("busy primary") << "busy" << none << "Ad" << QVariant();
        QTest::newRow("Return in a multi-line field types a line") << "notes" << none << "Not" << QVariant();
        QTest::newRow("Ctrl+Return in a multi-line field") << "notes" << int(Qt::ControlModifier) << "Not" << QVariant(QStringLiteral("kaydet"));
        // The calendar starts at 5 March 2026, Right moves the selection to the 6th, and Return
        // then presses the primary button, which closes the form with that date.
        QTest::newRow("calendar, Return picks the day moved to") << "calendar" << none << "Tarih" << QVariant(QDate(2026, 3, 6));
        QTest::newRow("buttons only, Return on the dialog") << "buttonsOnly" << none << QString() << QVariant(QStringLiteral("kaydet"));
    }
    void enterPressesThePrimaryAction()
    {
        QFETCH(QString, body);
        QFETCH(int, modifiers);
        QFETCH(QString, focusedOnOpen);
        Window w(1280);
        const OpenModal m = AdaptiveModal::open(w.content, QStringLiteral("Form"), [body](QWidget *) {
            auto *box = new QWidget;
            auto *l = new QVBoxLayout(box);
            // The cancel button comes first in the form, ahead of the field. So the test also
            // shows that the focus skips buttons to reach the first field and that Return does not
            // simply press the first button.
            auto *cancel = new AppActionButton(QStringLiteral("İptal"), AppActionButton::Variant::outlined, box);
            l->addWidget(cancel);
            // close() is given a widget from inside the form and finds the modal around it; the
            // second argument becomes the result.
            QObject::connect(cancel, &QAbstractButton::clicked, box, [box] { AdaptiveModal::close(box, QStringLiteral("iptal")); });
            // Declared outside the branch because the save handler captures it. It stays null in
            // forms without a calendar, and the handler then answers "kaydet".
            QCalendarWidget *calendar = nullptr;
            if (body == QLatin1String("calendar")) {
                calendar = new QCalendarWidget(box);
                calendar->setAccessibleName(QStringLiteral("Tarih"));
                calendar->setSelectedDate(QDate(2026, 3, 5));
                l->addWidget(calendar);
            } else if (body == QLatin1String("notes")) {
                auto *notes = new QPlainTextEdit(box);
                notes->setAccessibleName(QStringLiteral("Not"));
                l->addWidget(notes);
            } else if (body != QLatin1String("buttonsOnly")) {
                auto *ad = new QLineEdit(box);
                ad->setAccessibleName(QStringLiteral("Ad"));
                l->addWidget(ad);
            }
            auto *save = new AppActionButton(QStringLiteral("Kaydet"), AppActionButton::Variant::filled, box);
            l->addWidget(save);
            QObject::connect(save, &QAbstractButton::clicked, box, [box, calendar] {
                AdaptiveModal::close(box, calendar ? QVariant(calendar->selectedDate()) : QVariant(QStringLiteral("kaydet")));
            });
            // In the "filled" and "twoFilled" variants no button is named, so the modal has to
            // work out the primary one. A single filled button qualifies; with two the choice is
            // ambiguous and Return presses neither.
            if (body != QLatin1String("filled") && body != QLatin1String("twoFilled")) AdaptiveModal::setPrimary(save);
            if (body == QLatin1String("twoFilled")) l->addWidget(new AppActionButton(QStringLiteral("Gönder"), AppActionButton::Variant::filled, box));
            // Busy is set after the button became primary: it is still the primary action but must
            // not be pressed a second time while it saves.
            if (body == QLatin1String("busy")) save->setBusy(true);
            return box;
        });
        flush();
        QWidget *f = QApplication::focusWidget();
        // Opening has to move the focus from the page into the modal, or the keys below would go
        // to the content.
        QVERIFY(f && w.top()->isAncestorOf(f));
        // With no field to focus, the modal's frame takes the focus itself, so Return does not
        // depend on a focused button.
        if (focusedOnOpen.isEmpty())
            QCOMPARE(f, w.top()->frame());
        else if (body == QLatin1String("calendar"))
            QCOMPARE(f->parentWidget()->accessibleName(), focusedOnOpen);   // the calendar's days
        else
            QCOMPARE(f->accessibleName(), focusedOnOpen);
        // The calendar gets an arrow key and a field gets typed text. With buttons only there is
        // nothing to type into.
        if (body == QLatin1String("calendar")) w.key(Qt::Key_Right);
        else if (!focusedOnOpen.isEmpty()) QTest::keyClicks(f, QStringLiteral("Ada"));
        w.key(Qt::Key_Return, Qt::KeyboardModifiers(modifiers));
        QFETCH(QVariant, result);
        // An invalid result means that Return must not have closed the form.
        if (!result.isValid()) {
            QVERIFY(!m.result->isDone());
            // In the multi-line field Return belongs to the text, so "Ada" becomes "Ada" plus a
            // line break. The cast holds because the name "Not" checked above is set on the editor
            // itself.
            if (body == QLatin1String("notes")) QCOMPARE(static_cast<QPlainTextEdit *>(f)->toPlainText(), QStringLiteral("Ada\n"));
            return;
        }
        QVERIFY(m.result->isDone());
        QCOMPARE(m.result->value(), result);
    }

    void tallBodyScrollsUnderAFixedHeader()
    {
        // The window is 500 high and the body at least 2000, so the panel has to stay within the
        // window and make its body scroll.
        Window w(1280, 500);
        const OpenModal m = AdaptiveModal::open(w.content, QStringLiteral("Uzun"), [](QWidget *) {
            auto *box = new QWidget;
            box->setMinimumHeight(2000);
            return box;
        });
        flush();
        QVERIFY(m.panel->height() <= 500);
        // The header lies outside the scrolling part and stays visible however long the body is.
        QVERIFY(m.panel->findChild<QWidget *>(QStringLiteral("modalHeader"))->isVisible());
        auto *body = m.panel->findChild<QScrollArea *>(QStringLiteral("modalBody"));
        QVERIFY(body->verticalScrollBar()->maximum() > 0);
    }

    void paletteOpensOnceWithEmptyState()
    {
        Window w(1280);
        w.key(Qt::Key_K, Qt::ControlModifier);
        QVERIFY(CommandPalette::isOpen());
        // The search field must already have the focus, since the user goes on typing right after
        // the shortcut.
        auto *view = w.top()->content()->findChild<QLineEdit *>(QStringLiteral("paletteSearch"));
        QVERIFY(view);
        QCOMPARE(QApplication::focusWidget(), view);
        auto *palette = qobject_cast<CommandPaletteView *>(w.top()->content());
        // No command is registered after the reset in init(), which gives the count of 0 and the
        // empty state.
        QCOMPARE(palette->countText(), QStringLiteral("0 sonuç"));
        QVERIFY(palette->findChild<QWidget *>(QStringLiteral("paletteEmpty")));
        // With the palette open, both key combinations are pressed again; neither may stack a
        // second one.
        w.key(Qt::Key_K, Qt::ControlModifier);
        w.key(Qt::Key_K, Qt::MetaModifier);
        QCOMPARE(w.openCount(), 1);

        QTest::keyClicks(view, QStringLiteral("sinif"));
        // The clear button is there only while the field has text, so it vanishes with the click
        // that empties it.
        QVERIFY(palette->isClearVisible());
        QTest::mouseClick(palette->findChild<QAbstractButton *>(QStringLiteral("paletteClear")), Qt::LeftButton);
        QVERIFY(view->text().isEmpty());
        QVERIFY(!palette->isClearVisible());
        // Moving and confirming with no rows must leave the index at 0, without wrapping to -1,
        // and must not close the palette as if a command had run.
        for (int k : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return}) w.key(k);
        QCOMPARE(palette->selectedIndex(), 0);
        QVERIFY(CommandPalette::isOpen());
        w.key(Qt::Key_Escape);
        flush();
        QVERIFY(!CommandPalette::isOpen());
        // Puts the focus back on the page explicitly, so that the next shortcut starts from inside
        // GlobalShortcuts.
        w.content->setFocus();
        w.key(Qt::Key_K, Qt::MetaModifier);
        QVERIFY(CommandPalette::isOpen());
    }

    void paletteFollowsTheWindowWidth()
    {
        Window w(1280);
        CommandPaletteView *palette = CommandPalette::open(w.content);
        QVERIFY(palette);
        flush();
        QVERIFY(palette->paletteGeometry().width() <= 560);
        w.window.resize(500, 800);
        flush();
        QCOMPARE(palette->paletteGeometry().topLeft(), QPoint(12, 60));
        // A gap of 12 on each side of a 500 wide window leaves 476. The palette is resized while
        // open, not only when it is created.
        QCOMPARE(palette->paletteGeometry().width(), 500 - 24);
        // The click goes to the view itself, at a point below the visible palette. The view covers
        // the window and acts as its own barrier.
        QTest::mouseClick(palette, Qt::LeftButton, {}, QPoint(250, 790));  // the barrier below
        flush();
        QVERIFY(!CommandPalette::isOpen());
    }

    void paletteSelectionWrapsAndRuns()
    {
        Window w(1280);
        CommandRegistry &reg = CommandRegistry::instance();
        // Filled by the commands' callbacks through a reference, so it must outlive their last
        // run.
        QStringList ran;
        for (const auto &[id, title] : {std::pair{QStringLiteral("a"), QStringLiteral("Çocuklar")},
                                        std::pair{QStringLiteral("b"), QStringLiteral("Sınıflar")}}) {
            Command c = cmd(id, title, CommandGroup::pages);
            // id is copied into the callback under the same name: the loop's variable is gone by
            // the time the command runs, and C++17 does not allow a structured binding to be
            // captured directly.
            c.run = [&ran, id = id] { ran << id; };
            reg.commands.insert(id, c);
        }
        CommandPaletteView *palette = CommandPalette::open(w.content);
        flush();
        QCOMPARE(palette->countText(), QStringLiteral("2 sonuç"));
        w.key(Qt::Key_Up);  // up on the first row selects the last
        // With two rows, Up from 0 wraps to 1 and Down from 1 wraps back to 0, so Return runs "a".
        QCOMPARE(palette->selectedIndex(), 1);
        w.key(Qt::Key_Down);
        QCOMPARE(palette->selectedIndex(), 0);
        w.key(Qt::Key_Return);
        flush();
        QCOMPARE(ran, QStringList{QStringLiteral("a")});
        QVERIFY(!CommandPalette::isOpen());  // running a command first closes the palette
    }

    void searchAndRecents()
    {
        {
            // The handle lives only in this inner scope. Once it is released and closeAll() has
            // run, the registry has to read the list back from storage.
            const auto box = BoxStore::open(QString::fromLatin1(CommandRegistry::kBox));
            box->put(QString::fromLatin1(CommandRegistry::kRecentKey), boost::json::array{"p2", "gone", "a1"});
        }
        BoxStore::closeAll();
        // First requested after the box is written, because the stored recents are loaded into the
        // registry when it comes up.
        CommandRegistry &reg = CommandRegistry::instance();
        QCOMPARE(reg.recentIds.peek(), (QList<QString>{"p2", "gone", "a1"}));
        reg.commands.insert(QStringLiteral("p1"), cmd(QStringLiteral("p1"), QStringLiteral("Yoklama"), CommandGroup::pages));
        reg.commands.insert(QStringLiteral("p2"), cmd(QStringLiteral("p2"), QStringLiteral("Gün Sonu Raporu"), CommandGroup::pages));
        reg.commands.insert(QStringLiteral("a1"), cmd(QStringLiteral("a1"), QStringLiteral("Yeni duyuru"), CommandGroup::actions));
        // Thirty more titles that match "rapor", enough to exceed the search's limit of 20.
        for (int i = 0; i < 30; ++i)
            reg.commands.insert(QStringLiteral("x%1").arg(i), cmd(QStringLiteral("x%1").arg(i), QStringLiteral("Rapor %1").arg(i), CommandGroup::actions));

        // An id without a command is skipped when the recents are resolved, though it stays in
        // recentIds.
        QCOMPARE(reg.recent().size(), 2);  // "gone" has no command
        // Blanks alone count as no query. Only then do recents appear, first and in stored order,
        // followed by the pages and the actions.
        auto groups = reg.search(QStringLiteral("   "));
        QCOMPARE(groups[0].first, CommandGroup::recent);
        QCOMPARE(groups[0].second[0].id, QStringLiteral("p2"));
        QCOMPARE(groups[1].first, CommandGroup::pages);
        QCOMPARE(groups[2].first, CommandGroup::actions);

        groups = reg.search(QStringLiteral("RAPOR"));
        int total = 0;
        // Each result group is checked, because a real query must not list a command a second time
        // under recents.
        for (const auto &g : groups) {
            QVERIFY(g.first != CommandGroup::recent);
            total += int(g.second.size());
        }
        // Thirty-one titles contain the word: "Rapor 0" to "Rapor 29" and "Gün Sonu Raporu".
        // Titles that begin with it rank higher and fill the 20 places, so the page drops out and
        // only the actions group is left.
        QCOMPARE(total, 20);  // the 20 best: the titles that start with it
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].first, CommandGroup::actions);
        // A match at the start of a later word counts too, and case is ignored: "sonu" finds
        // "Sonu".
        groups = reg.search(QStringLiteral("sonu"));  // a word of "Gün Sonu Raporu"
        QCOMPARE(groups.size(), 1);
        QCOMPARE(groups[0].second[0].id, QStringLiteral("p2"));
        QVERIFY(reg.search(QStringLiteral("zzz")).isEmpty());
    }

    void malformedRecentsReadAsEmpty()
    {
        {
            const auto box = BoxStore::open(QString::fromLatin1(CommandRegistry::kBox));
            // A string is stored where a list is expected. Loading must fall back to an empty
            // list, so damaged data cannot stop the registry from starting.
            box->put(QString::fromLatin1(CommandRegistry::kRecentKey), boost::json::value("not a list"));
        }
        BoxStore::closeAll();
        QVERIFY(CommandRegistry::instance().recentIds.peek().isEmpty());
    }

    // Combinations close to working ones. Ctrl+K opens the palette but Ctrl+Shift+K must not, so
    // an extra modifier counts as a different shortcut. Meta works with K and not with the other
    // letters here.
    void shortcutsThatDoNothing_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("mods");
        QTest::newRow("Ctrl+Shift+K") << int(Qt::Key_K) << int(Qt::ControlModifier | Qt::ShiftModifier);
        QTest::newRow("Meta+R") << int(Qt::Key_R) << int(Qt::MetaModifier);
        QTest::newRow("Meta+B") << int(Qt::Key_B) << int(Qt::MetaModifier);
        QTest::newRow("Meta+Shift+D") << int(Qt::Key_D) << int(Qt::MetaModifier | Qt::ShiftModifier);
        QTest::newRow("Meta+,") << int(Qt::Key_Comma) << int(Qt::MetaModifier);
        QTest::newRow("Alt+Right") << int(Qt::Key_Right) << int(Qt::AltModifier);
        QTest::newRow("Escape, nothing open") << int(Qt::Key_Escape) << 0;
    }
    void shortcutsThatDoNothing()
    {
        QFETCH(int, key);
        QFETCH(int, mods);
        Window w(1280);
        w.key(key, Qt::KeyboardModifiers(mods));
        // Both are checked, so neither a dialog nor the palette may have opened.
        QCOMPARE(w.openCount(), 0);
        QVERIFY(!CommandPalette::isOpen());
    }

    void helpOpensAndEscapeClosesIt()
    {
        Window w(1280);
        w.key(Qt::Key_Slash, Qt::ControlModifier);
        QCOMPARE(w.openCount(), 1);
        QCOMPARE(w.top()->kind(), ModalKind::Dialog);
        QCOMPARE(w.top()->content()->findChild<AppText *>(QStringLiteral("modalTitle"))->text(),
                 QStringLiteral("Klavye kısayolları"));
        // Counted from the widgets on screen, so the help has to match the catalogue: three groups
        // with four shortcuts in total.
        const auto groups = w.top()->content()->findChildren<QWidget *>(QStringLiteral("shortcutGroup"));
        QCOMPARE(groups.size(), 3);
        QStringList headers;
        QList<int> rows;
        for (QWidget *g : groups) {
            headers << g->findChild<AppText *>(QStringLiteral("shortcutGroupHeader"))->text();
            rows << int(g->findChildren<QWidget *>(QStringLiteral("shortcutRow")).size());
        }
        QCOMPARE(headers, (QStringList{"NAVİGASYON", "GÖRÜNÜM", "AKSİYON"}));
        // Two navigation entries, one for the view and one action; a shortcut added to the
        // catalogue changes these numbers.
        QCOMPARE(rows, (QList<int>{2, 1, 1}));
        w.key(Qt::Key_Escape);
        flush();
        QCOMPARE(w.openCount(), 0);
    }

    // Escape while a form's drop-down is open closes the drop-down only. A form with typed
    // edits asks before they go (Escape, the close button), and stays on "İptal"; an untouched
    // form closes at once.
    void escapeClosesTheInnermostAndTypedEditsAsk()
    {
        Window w(1280);
        // Used for both modals; each open() builds its own fields, so the second form starts
        // untouched.
        const auto form = [](QWidget *) {
            auto *body = new QWidget;
            auto *l = new QVBoxLayout(body);
            auto *ad = new QLineEdit(body);
            ad->setObjectName(QStringLiteral("ad"));
            l->addWidget(ad);
            auto *combo = new QComboBox(body);
            combo->addItems({QStringLiteral("Eğitim"), QStringLiteral("İdari")});
            l->addWidget(combo);
            return body;
        };
        const OpenModal untouched = AdaptiveModal::open(w.content, QStringLiteral("Servis Kaydı Ekle"), form);
        flush();
        w.key(Qt::Key_Escape);
        // Done at once, with no question in between, because nothing was typed.
        QVERIFY(untouched.result->isDone());
        // Polled, since the result can be ready before the layer has left the stack.
        QTRY_COMPARE(w.openCount(), 0);

        const OpenModal m = AdaptiveModal::open(w.content, QStringLiteral("Personel Ekle"), form);
        flush();
        auto *ad = m.panel->findChild<QLineEdit *>(QStringLiteral("ad"));
        ad->setFocus();
        // Sent as key presses, so that the form sees a user's edit.
        QTest::keyClicks(ad, QStringLiteral("Ayse"));
        auto *combo = m.panel->findChild<QComboBox *>();
        combo->setFocus();
        combo->showPopup();
        flush();
        // The drop-down is a window of its own and not part of the modal stack, which is why
        // openCount() is still 1 after it closes.
        QWidget *popup = QApplication::activePopupWidget();
        QVERIFY(popup);
        // As the window system delivers it: to the drop-down's own window.
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        flush();
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // One Escape, one thing closed: the form is still open and its result still pending.
        QCOMPARE(w.openCount(), 1);
        QVERIFY(!m.result->isDone());
        // Escape on the form now: it asks; Escape again closes the question only.
        w.key(Qt::Key_Escape);
        // The form and, above it, the question. top() now returns the question, so the text is
        // searched there.
        QCOMPARE(w.openCount(), 2);
        QVERIFY(PageFixture::showsText(w.top()->content(), QStringLiteral("Formda kaydedilmemiş değişiklikleriniz var. Atıp kapatılsın mı?")));
        w.key(Qt::Key_Escape);
        flush();
        // Dismissing the question means staying, so the form keeps both its place and the typed
        // text.
        QCOMPARE(w.openCount(), 1);
        QVERIFY(!m.result->isDone());
        QCOMPARE(ad->text(), QStringLiteral("Ayse"));
        // The close button asks too; "Değişiklikleri at" closes both.
        QTest::mouseClick(m.panel->findChild<QAbstractButton *>(QStringLiteral("modalClose")), Qt::LeftButton);
        flush();
        QCOMPARE(w.openCount(), 2);
        QVERIFY(PageFixture::click(w.top()->content(), QStringLiteral("Değişiklikleri at")));
        flush();
        QTRY_VERIFY(m.result->isDone());
        // Discarding ends the form like any dismissal: finished, with an invalid value.
        QVERIFY(!m.result->value().isValid());
    }

    void escapeReachesADialogFromTheContent()
    {
        Window w(1280);
        const OpenModal m = AdaptiveModal::open(w.content, QStringLiteral("Form"), [](QWidget *) { return new QWidget; });
        flush();
        // The key now starts outside the modal and climbs to GlobalShortcuts, which has to pass
        // Escape on to the top modal.
        w.content->setFocus();  // the focus went back to the page
        w.key(Qt::Key_Escape);
        QVERIFY(m.result->isDone());
        QVERIFY(!m.result->value().isValid());
    }

    // Every key the help lists acts when pressed, and what it says is the user's own words.
    void everyListedKeyActs_data()
    {
        QTest::addColumn<QString>("id");
        // One row per catalogue entry, so a shortcut added there is tested without a change here,
        // and fails at the last branch until its effect is checked.
        for (const AppShortcut &sc : AppShortcuts::all())
            QTest::newRow(qPrintable(sc.id)) << sc.id;
    }
    void everyListedKeyActs()
    {
        QFETCH(QString, id);
        // The id comes from this same list, so the search finds an entry. The entry is copied, not
        // referenced.
        const AppShortcut sc = *std::find_if(AppShortcuts::all().begin(), AppShortcuts::all().end(),
                                             [&id](const AppShortcut &s) { return s.id == id; });
        // Internal terms that must not show up in the help. In the description they are looked for
        // in any letter case, in the label only as written.
        for (const QString &word : {QStringLiteral("History"), QStringLiteral("Stack"), QStringLiteral("Faz"),
                                    QStringLiteral("Modal"), QStringLiteral("Sidebar"), QStringLiteral("Density")})
            QVERIFY2(!sc.label.contains(word) && !sc.description.contains(word, Qt::CaseInsensitive), qPrintable(sc.description));
        // The shell's content is inside both scopes, as the shell builds it.
        QWidget window;
        OverlayHost::install(&window);
        auto *l = new QVBoxLayout(&window);
        auto *content = new QWidget;
        content->setFocusPolicy(Qt::StrongFocus);
        // Built without the Window helper, because the history shortcut needs HistoryShortcuts
        // between the content and the global bindings.
        l->addWidget(new GlobalShortcuts(new HistoryShortcuts(content)));
        window.resize(1280, 800);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        content->setFocus();
        auto &history = NavigationController::instance();
        // Two pushes give Back somewhere to go: from 2 it returns to 1.
        history.pushIndex(1);
        history.pushIndex(2);
        // Only the closing shortcut gets a modal. An open one would raise the count that the help
        // check expects to be 1.
        const OpenModal open = id == QLatin1String("close-modal")
                                   ? AdaptiveModal::open(content, QStringLiteral("Form"), [](QWidget *) { return new QWidget; })
                                   : OpenModal{};
        flush();
        Qt::KeyboardModifiers mods;
        int key = 0;
        // Turns the catalogue's key list into one key press. The catalogue writes the main
        // modifier as Key_Meta, which is labelled "Ctrl" by default, so it is pressed as Control.
        // What is not a modifier becomes the key, so an entry may hold only one such key.
        for (int k : sc.keys) {
            if (k == Qt::Key_Meta) mods |= Qt::ControlModifier;
            else if (k == Qt::Key_Alt) mods |= Qt::AltModifier;
            else if (k == Qt::Key_Shift) mods |= Qt::ShiftModifier;
            else key = k;
        }
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : content, Qt::Key(key), mods);
        flush();
        if (id == QLatin1String("palette")) {
            QVERIFY(CommandPalette::isOpen());
        } else if (id == QLatin1String("history-back")) {
            QCOMPARE(history.current.peek(), std::optional<int>(1));
        } else if (id == QLatin1String("shortcuts-help")) {
            QCOMPARE(int(OverlayHost::of(&window)->modals().size()), 1);
        } else if (id == QLatin1String("close-modal")) {
            // Only the result is checked; the modal's own content plays no part.
            QVERIFY(open.result->isDone());
        } else {
            QFAIL("a listed key whose effect this test does not know");
        }
        flush();
    }

    void catalogue()
    {
        // The groups come in a fixed order, which the help dialog's headers follow.
        const auto groups = AppShortcuts::byGroup();
        QCOMPARE(groups.size(), 3);
        QCOMPARE(groups[0].first, ShortcutGroup::navigation);
        QCOMPARE(groups[1].first, ShortcutGroup::view);
        QCOMPARE(groups[2].first, ShortcutGroup::action);
        // Uses the default labels, without the second argument that switches to the symbol "⌘"
        // below.
        const auto labels = [](const AppShortcut &s) {
            QStringList out;
            for (int k : s.keys) out << AppShortcuts::keyLabel(k);
            return out;
        };
        QCOMPARE(labels(groups[0].second[0]), (QStringList{"Ctrl", "K"}));
        QCOMPARE(labels(groups[0].second[1]), (QStringList{"Alt", "←"}));
        QCOMPARE(labels(groups[1].second[0]), (QStringList{"Ctrl", "/"}));
        // An entry may consist of a single key without a modifier.
        QCOMPARE(labels(groups[2].second[0]), (QStringList{"Esc"}));
        QCOMPARE(AppShortcuts::keyLabel(Qt::Key_Meta, true), QStringLiteral("⌘"));
        QCOMPARE(AppShortcuts::keyLabel(Qt::Key_BracketLeft), QStringLiteral("["));
    }

private:
    // The directory is removed with the test object, after the last test. Until then all tests
    // share it, which is why the malformed list can overwrite the recents stored by the test
    // before it.
    QTemporaryDir m_boxes;
};

QTEST_MAIN(tst_ShellModal)
#include "tst_shell_modal.moc"

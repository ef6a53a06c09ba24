#pragma once
// The payments page ("Ödeme Takibi") and the Finans tab's root page: figures over every row,
// search, month and status filters, the rows (tap: take a payment, or edit a paid row), the
// selection for bulk deletion, the transfer receipts under their rows and the "Yeni Plan"
// button. The payments page adds "Ödeme Ekle", the PDF export, reminders and the online-payment
// settings as header actions.
#include "app/core/shell/page_header.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QList>

#include <memory>

class KresOdemeTakipController;

// The list and its controls, shared by both pages.
QWidget *kresOdemeTakipBody(std::shared_ptr<KresOdemeTakipController> c);
// "Yeni Plan".
QWidget *kresOdemeTakipFab(std::shared_ptr<KresOdemeTakipController> c);
// The payments page's header actions, for the shell's header on wide windows.
QList<HeaderAction> kresOdemeTakipHeaderActions();

class KresOdemeTakipView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresOdemeTakipView(QWidget *parent = nullptr);
    KresOdemeTakipController &controller() const { return *m_c; }

    // The PDF export of every loaded row.
    static void disariAktar(std::shared_ptr<KresOdemeTakipController> c);

private:
    std::shared_ptr<KresOdemeTakipController> m_c;
};

class KresFinansView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresFinansView(QWidget *parent = nullptr);
    KresOdemeTakipController &controller() const { return *m_c; }

private:
    std::shared_ptr<KresOdemeTakipController> m_c;
};

#pragma once
// The notification centre of every role: category chips with their unread counts, the
// notifications of the chosen category page after page, opening one (read first, then what it
// points to), deleting one or all. Everything it shows comes from the one BildirimController.
#include "app/core/ui/kit/app_page_scaffold.h"
#include "app/core/theme/role_color_scheme.h"
#include "app/records/ortak/bildirim_model.h"

#include <QCoroTask>

#include <functional>
#include <memory>

class BildirimController;
class QStackedWidget;
template<class T> class AppList;

class BildirimMerkeziView : public AppPageScaffold {
    Q_OBJECT
public:
    // What a tapped notification opens inside a shell; without one the notification's own
    // route is opened (or this page when it has none the route table knows).
    using OpenHandler = std::function<void(QWidget *context, const Bildirim &bildirim)>;

    explicit BildirimMerkeziView(RoleColorScheme scheme, OpenHandler onOpen = {}, QWidget *parent = nullptr);
    ~BildirimMerkeziView() override;

    // The list of rows (null until the first notification arrived).
    AppList<Bildirim> *list() const { return m_list; }
    // The visible state: "loading", "error", "empty" or "list".
    QString shownState() const;

    // A tap on a row.
    QCoro::Task<> bildirimAc(Bildirim bildirim);
    // The row's delete (swipe, its bin or the Delete key): removed at once, no confirmation.
    void satirSil(qint64 id);

    static QString kategoriIkonu(BildirimKategori kategori);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    QWidget *buildChips();
    QWidget *buildList();

    RoleColorScheme m_scheme;
    OpenHandler m_onOpen;
    std::shared_ptr<BildirimController> m_c;
    QStackedWidget *m_stack = nullptr;
    class QScrollArea *m_chips = nullptr;
    AppList<Bildirim> *m_list = nullptr;
    int m_pressRow = -1;
    QPoint m_pressPos;
};

// The delete-all confirmation: true only for "Sil".
QCoro::Task<bool> bildirimleriSilOnayi(QWidget *context);

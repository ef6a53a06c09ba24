#pragma once
// The management's page for its own institution: a header with the logo and name, and four
// tabs: the information as others see it, the form of the presentation texts, the photo
// gallery and the feature switches. Everything it shows and does is KresDetayController's.
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "platform/reactive/rx.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class KresDetayController;
class QStackedWidget;

class KresProfilView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresProfilView(QWidget *parent = nullptr);

    // Wide above 1024 logical pixels (1024 itself is narrow).
    static constexpr double kGenisEsik = 1024;
    static const QStringList &sekmeler();

    int currentTab() const;
    void setCurrentTab(int index);
    KresDetayController &controller() const { return *_c; }

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    QWidget *buildHeader();
    QWidget *buildTabBar();
    QWidget *buildBilgi();
    QWidget *bilgiIcerigi();
    QWidget *buildDuzenle();
    QWidget *buildOzellikler();
    void fotoSecenekleri();
    void cikisSor();
    void olcuyuIzle();

    std::shared_ptr<KresDetayController> _c;
    Rx<bool> _genis{false};
    Rx<int> _sekme{0};
    // Grows each time the information tab comes forward: it re-reads the form's texts then.
    Rx<int> _bilgiTazele{0};
    QStackedWidget *_stack = nullptr;
    QPointer<QWidget> _izlenen;
};

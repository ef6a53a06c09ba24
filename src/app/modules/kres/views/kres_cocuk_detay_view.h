#pragma once
// One enrolled child on one page for the management: identity and warnings, health records,
// portfolio, attendance, payments, parents (with a shortcut to write to them) and the teachers'
// observation notes, in seven tabs. Opened from the children list with the id and the name,
// or by the route `AppRoutes::kresCocukDetay` with the id alone.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <QCoroTask>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class KresCocukDetayController;
class AppActionButton;

class KresCocukDetayView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresCocukDetayView(qint64 cocukId, std::optional<QString> cocukAdi = std::nullopt,
                                QWidget *parent = nullptr);
    ~KresCocukDetayView() override;

    // The route's child id: "cocuk_id" of a map (a number or a numeric text), else the
    // argument itself (number or numeric text); 0 otherwise.
    static qint64 idOfArguments(const QVariant &arguments);

    // Starting a chat with the child's parents belongs to messaging: it is given (page, child
    // id) and the button stays disabled until the returned task ends. Without one the button
    // says that messaging is not available yet.
    using VeliyeMesaj = std::function<QCoro::Task<>(QWidget *page, qint64 cocukId)>;
    static void setVeliyeMesaj(VeliyeMesaj fn);
    static const VeliyeMesaj &veliyeMesaj();

    KresCocukDetayController &controller() const { return *m_c; }
    qint64 cocukId() const { return m_cocukId; }

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    // The narrow frame's title follows the child's name once the summary has it.
    void basligiUygula();
    KresCocukDetayView(qint64 cocukId, std::optional<QString> cocukAdi,
                       std::shared_ptr<KresCocukDetayController> c, QWidget *parent);
    qint64 m_cocukId;
    QString m_tag;
    QString m_baslik;
    std::shared_ptr<KresCocukDetayController> m_c;
};

#pragma once
// Who of a poll's audience has voted and who has not: a dialog that loads the list for one poll
// and shows it in two tabs under a participation summary.
#include "app/core/ui/components/component_kit.h"
#include "app/modules/ortak/controllers/anket_katilim_controller.h"

#include <QCoroTask>
#include <QPointer>

#include <memory>
#include <optional>

class AppActionButton;
class AppText;
class LoadRegion;
class QStackedWidget;

// Opens the dialog (closed also by a tap outside it) and completes when it is closed.
QCoro::Task<> showAnketKatilimDialog(QWidget *context, int anketId, QString baslik);

// The dialog's content and state.
class AnketKatilimDialog : public ThemedWidget {
    Q_OBJECT
public:
    AnketKatilimDialog(int anketId, const QString &baslik, QWidget *parent = nullptr);

    // 420 on windows at least 480 wide, else 92 % of the window; always 520 high.
    static QSize dialogSize(int windowWidth);

    AnketKatilimDialog(const AnketKatilimDialog &) = delete;
    ~AnketKatilimDialog() override;

    // Until the answer is on screen.
    bool yukleniyor() const;
    std::optional<QString> hata() const;
    std::optional<AnketKatilim> katilim() const { return m_controller->katilim.valueOr(); }
    AnketKatilimController &controller() const { return *m_controller; }
    LoadRegion *region() const { return m_region; }
    // "Katılım: 2/3 (%67)"; empty until loaded.
    QString ozet() const;
    static QString ozetMetni(const AnketKatilim &katilim);
    QStringList sekmeler() const;            // the two tab labels
    int seciliSekme() const;
    void sekmeSec(int index);
    // Names on a tab, in order, and the text an empty tab shows.
    QStringList isimler(int sekme) const;
    QString bosMetin(int sekme) const;
    // "Tekrar dene" of a failed load; null otherwise.
    AppActionButton *tekrarButonu() const;
    QAbstractButton *kapatButonu() const { return m_kapat; }

    void yukle();

    // The size is the dialog's own, not one its texts ask for.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QWidget *icerik(const AnketKatilim &k);

    std::shared_ptr<AnketKatilimController> m_controller;
    QString m_baslik;
    LoadRegion *m_region;
    QAbstractButton *m_kapat;
    QPointer<AppText> m_ozet;
    QPointer<class KatilimSekmeleri> m_sekmeler;
    QPointer<QStackedWidget> m_sayfalar;
};

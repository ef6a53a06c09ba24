#pragma once
// Who of a poll's audience has voted and who has not: a dialog that loads the list for one poll
// and shows it in two tabs under a participation summary.
#include "app/core/ui/components/component_kit.h"
#include "app/modules/ortak/models/duyuru_models.h"

#include <QCoroTask>
#include <QPointer>

#include <optional>

class AppActionButton;
class AppText;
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

    bool yukleniyor() const { return m_yukleniyor; }
    std::optional<QString> hata() const { return m_hata; }
    const std::optional<AnketKatilim> &katilim() const { return m_katilim; }
    // "Katılım: 2/3 (%67)"; empty until loaded.
    QString ozet() const;
    static QString ozetMetni(const AnketKatilim &katilim);
    QStringList sekmeler() const;            // the two tab labels
    int seciliSekme() const;
    void sekmeSec(int index);
    // Names on a tab, in order, and the text an empty tab shows.
    QStringList isimler(int sekme) const;
    QString bosMetin(int sekme) const;
    AppActionButton *tekrarButonu() const { return m_tekrar; }
    QAbstractButton *kapatButonu() const { return m_kapat; }

    void yukle();

    // The size is the dialog's own, not one its texts ask for.
    bool hasHeightForWidth() const override { return false; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QCoro::Task<> yukleTask();
    void goster();

    int m_anketId;
    QString m_baslik;
    bool m_yukleniyor = true;
    std::optional<AnketKatilim> m_katilim;
    std::optional<QString> m_hata;
    int m_nesil = 0;

    QStackedWidget *m_durum;
    QWidget *m_spinnerSayfa, *m_hataSayfa, *m_icerik;
    AppText *m_hataText;
    AppActionButton *m_tekrar;
    AppText *m_ozet;
    QAbstractButton *m_kapat;
    class KatilimSekmeleri *m_sekmeler;
    QStackedWidget *m_sayfalar;
};

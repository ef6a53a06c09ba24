/*
 * Holds back the close of a watched window: an event filter ignores the close, asks the registered
 * questions in turn, then starts all the work together and waits until it ends or the limit
 * passes. A second close, sent by the filter itself, is let through. Questions and work sit in
 * static lists, one per function type, which nothing locks, so they belong to the thread that runs
 * the windows.
 */
#include "platform/system/kapanis_oncesi.h"

#include "platform/log/dev_log.h"
#include "platform/reactive/async.h"

#include <QCloseEvent>
#include <QCoroTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <vector>

namespace {

// The registered work and questions, each kept while its owner lives.
template<class F>
struct Kayit {
    QPointer<QObject> sahip;
    F is;
};

template<class F>
std::vector<Kayit<F>> &kayitlar()
{
    static std::vector<Kayit<F>> k;
    return k;
}

template<class F>
std::vector<F> canli()
{
    auto &k = kayitlar<F>();
    std::erase_if(k, [](const Kayit<F> &r) { return r.sahip.isNull(); });
    // Copies, so that a registration made while a question or a piece of work is awaited cannot
    // disturb the run.
    std::vector<F> out;
    for (const Kayit<F> &r : k) out.push_back(r.is);
    return out;
}

// One piece of work; the last one to end cuts the wait short.
QCoro::Task<> bitince(KapanisOncesi::Is is, std::shared_ptr<int> kalan, QPointer<QTimer> bekleme)
{
    try {
        co_await is();
    } catch (const std::exception &e) {
        DevLog::log(QStringLiteral("kapanış işi başarısız: ") + QString::fromUtf8(e.what()), QStringLiteral("kapanis"), 900);
    }
    // Failed work counts down too, or the close would sit out the whole limit. start(0) replaces
    // the running limit, so the wait ends on the next turn. The timer lives in calistir(), so the
    // pointer is null for work that ends after the limit.
    if (--*kalan == 0 && bekleme) bekleme->start(0);
}

class Bekci : public QObject {
public:
    static inline const QString kAd = QStringLiteral("kapanisOncesi");

    Bekci(QWidget *pencere, std::chrono::milliseconds sinir) : QObject(pencere), m_pencere(pencere), m_sinir(sinir)
    {
        setObjectName(kAd);
        pencere->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_pencere || event->type() != QEvent::Close || m_gecir) return false;
        if (!m_calisiyor) {
            std::vector<KapanisOncesi::Soru> sorulacak = canli<KapanisOncesi::Soru>();
            std::vector<KapanisOncesi::Is> isler = canli<KapanisOncesi::Is>();
            if (isler.empty() && sorulacak.empty()) return false;
            // Until this is cleared, further closes are ignored without starting a second run.
            m_calisiyor = true;
            spawnDetached(calistir(std::move(sorulacak), std::move(isler)), QStringLiteral("kapanis"));
        }
        // The window closes once the work is done.
        static_cast<QCloseEvent *>(event)->ignore();
        return true;
    }

private:
    QCoro::Task<> calistir(std::vector<KapanisOncesi::Soru> sorulacak, std::vector<KapanisOncesi::Is> isler)
    {
        QPointer<Bekci> self(this);
        for (auto &soru : sorulacak) {
            // A question that throws leaves this true: the close goes on.
            bool kapat = true;
            try {
                kapat = co_await soru();
            } catch (const std::exception &e) {
                DevLog::log(QStringLiteral("kapanış sorusu başarısız: ") + QString::fromUtf8(e.what()), QStringLiteral("kapanis"), 900);
            }
            // The window owns this filter and may have been destroyed during the wait, so members
            // are touched only after this check.
            if (!self) co_return;
            if (!kapat) {
                m_calisiyor = false;
                co_return;
            }
        }
        QTimer bekleme;
        bekleme.setSingleShot(true);
        // The full count is set before any work starts; counting up in the loop would reach 0
        // early if the first piece ended at once.
        auto kalan = std::make_shared<int>(int(isler.size()));
        for (auto &is : isler) spawnDetached(bitince(std::move(is), kalan, &bekleme), QStringLiteral("kapanis"));
        // With no work, or none that had to wait, the count is already 0.
        if (*kalan > 0) {
            bekleme.start(m_sinir);
            co_await bekleme;
            if (*kalan > 0) DevLog::log(QStringLiteral("kapanış işleri süresinde bitmedi"), QStringLiteral("kapanis"), 900);
        }
        if (!self || !m_pencere) co_return;
        // Closed on the next turn: work that ended at once is still inside the first close,
        // which a close from within would not repeat.
        QTimer::singleShot(0, this, [this] {
            m_calisiyor = false;
            m_gecir = true;
            if (m_pencere) m_pencere->close();
            m_gecir = false;
        });
    }

    QPointer<QWidget> m_pencere;
    std::chrono::milliseconds m_sinir;
    bool m_calisiyor = false;
    bool m_gecir = false;
};

} // namespace

void KapanisOncesi::ekle(QObject *sahip, Is is)
{
    if (sahip) kayitlar<Is>().push_back({sahip, std::move(is)});
}

void KapanisOncesi::soruEkle(QObject *sahip, Soru soru)
{
    if (sahip) kayitlar<Soru>().push_back({sahip, std::move(soru)});
}

void KapanisOncesi::pencereyeBagla(QWidget *pencere, std::chrono::milliseconds sinir)
{
    // The name marks a window already watched: a second call changes nothing, its limit included.
    if (pencere && !pencere->findChild<QObject *>(Bekci::kAd, Qt::FindDirectChildrenOnly)) new Bekci(pencere, sinir);
}

/*
 * Describes a register as data and drives a shared list page from it: the description names the
 * form's fields, and its callbacks turn a record into a title, a subtitle and a badge. Static
 * factories supply the ready descriptions, and a macro wraps each of them in a page class that
 * needs just a parent. The page holds its controller through a shared pointer, the type the form
 * takes as well.
 */
#pragma once
// The institution registers: one list page and one form, configured for each register.
#include "app/core/theme/app_theme_context.h"
#include "app/records/kres/kres_genel_kayit_model.h"
#include "app/modules/kres/widgets/kres_page_scaffold.h"
#include "app/modules/ortak/widgets/kart_listesi.h"

#include <QDate>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class KresGenelController;

struct GenelAlan {
    QString anahtar;
    QString etiket;
    bool sayisal = false;
    int satir = 1;
    QStringList secenekler;
    bool zorunlu = false;
    bool tarih = false;   // a calendar date, sent as yyyy-MM-dd
};

struct GenelKayitDefteri {
    QString tip;
    QString baslik;
    char32_t ikon = 0;
    KartListe::Ton renk;
    QList<GenelAlan> alanlar;
    std::function<QString(const KresGenelKayit &)> baslikAl;
    std::function<QString(const KresGenelKayit &)> altBaslikAl;
    // Test it before the call: an empty std::function throws std::bad_function_call.
    std::function<QString(const KresGenelKayit &)> rozetAl;   // empty: no badge
};

class KresGenelListView : public KresPageScaffold {
    Q_OBJECT
public:
    explicit KresGenelListView(GenelKayitDefteri defter, QWidget *parent = nullptr);
    ~KresGenelListView() override;
    KresGenelController &controller() const { return *m_c; }

    static GenelKayitDefteri envanter();
    static GenelKayitDefteri belgeler();
    static GenelKayitDefteri tesisler();
    static GenelKayitDefteri bakim();
    static GenelKayitDefteri temizlik();
    static GenelKayitDefteri guvenlik();
    static GenelKayitDefteri ziyaretci();
    // The document's expiry badge: overdue, days left within 30, else its type.
    static QString gecerlilikRozeti(const KresGenelKayit &k, QDate bugun = QDate::currentDate());

    // Static, so it works from a context widget without a page. The shared_ptr lets the form keep
    // the controller alive on its own; an empty mevcut means that no existing record was passed.
    static void form(QWidget *context, std::shared_ptr<KresGenelController> c, const GenelKayitDefteri &d,
                     const std::optional<KresGenelKayit> &mevcut);

private:
    struct Parcalar;
    // Parcalar arrives complete, so what it holds exists before the base class and m_c are
    // initialised.
    KresGenelListView(GenelKayitDefteri defter, Parcalar p, QWidget *parent);
    static Parcalar parcalar(const GenelKayitDefteri &d);
    std::shared_ptr<KresGenelController> m_c;
};

// The second argument is pasted after KresGenelListView::, so it must name a static factory:
// KresBakimView passes the result of bakim(). The classes carry no Q_OBJECT, so their meta-object
// class name stays KresGenelListView.
#define KRES_GENEL_SAYFA(Ad, defter)                                                                                  \
    class Ad : public KresGenelListView {                                                                             \
    public:                                                                                                           \
        explicit Ad(QWidget *parent = nullptr) : KresGenelListView(KresGenelListView::defter(), parent) {}            \
    };

KRES_GENEL_SAYFA(KresEnvanterView, envanter)
KRES_GENEL_SAYFA(KresBelgelerView, belgeler)
KRES_GENEL_SAYFA(KresTesislerView, tesisler)
KRES_GENEL_SAYFA(KresBakimView, bakim)
KRES_GENEL_SAYFA(KresTemizlikView, temizlik)
KRES_GENEL_SAYFA(KresGuvenlikView, guvenlik)
KRES_GENEL_SAYFA(KresZiyaretciView, ziyaretci)

#undef KRES_GENEL_SAYFA

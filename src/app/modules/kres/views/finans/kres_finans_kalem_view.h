#pragma once
// The income page and the expense page: one page over KresFinansKalemController, told apart by
// its texts and colours.
#include "app/modules/kres/widgets/kres_page_scaffold.h"

#include <memory>

class KresFinansKalemController;

class KresFinansKalemView : public KresPageScaffold {
    Q_OBJECT
public:
    struct Metinler {
        QString baslik, altBaslik, fab, ekleBaslik, toplamEtiketi, aramaIpucu, bosBaslik, bosMesaj, silKelime,
            hataBasligi;
        bool gelir = true;
    };
    KresFinansKalemView(std::shared_ptr<KresFinansKalemController> c, Metinler m, QWidget *parent = nullptr);

    KresFinansKalemController &controller() const { return *m_c; }
    // Opens the add sheet.
    static void ekleSheet(QWidget *context, std::shared_ptr<KresFinansKalemController> c, const Metinler &m);
    // Puts the month's rows on the clipboard and says how many.
    static void csvKopyala(KresFinansKalemController &c);

private:
    std::shared_ptr<KresFinansKalemController> m_c;
};

class KresGelirView : public KresFinansKalemView {
    Q_OBJECT
public:
    explicit KresGelirView(QWidget *parent = nullptr);
    static Metinler metinler();
};

class KresGiderView : public KresFinansKalemView {
    Q_OBJECT
public:
    explicit KresGiderView(QWidget *parent = nullptr);
    static Metinler metinler();
};

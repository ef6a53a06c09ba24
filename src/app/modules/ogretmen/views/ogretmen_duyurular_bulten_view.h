#pragma once
// The teacher's announcements, bulletins and polls: one page shape for the three kinds, each
// listing what the backend returns, with a form to publish to an own class, deletes of own items,
// bulletins opened and downloaded, votes, results and comments of polls.
#include "app/modules/ogretmen/controllers/ogretmen_duyuru_controller.h"
#include "app/core/ui/kit/app_detail_page.h"
#include "app/records/ortak/duyuru_models.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class AppActionButton;
class QPlainTextEdit;
class TextEditingController;

class OgretmenIcerikSayfasi : public AppDetailPage {
    Q_OBJECT
public:
    using Tur = OgretmenDuyuruController::Tur;
    explicit OgretmenIcerikSayfasi(Tur tur, QWidget *parent = nullptr);
    ~OgretmenIcerikSayfasi() override;

    // Opens the kind's form, or says that the teacher has no class.
    void formAc();

private:
    Tur m_tur;
    std::shared_ptr<OgretmenDuyuruController> m_c;
};

class OgretmenDuyurularView : public OgretmenIcerikSayfasi {
    Q_OBJECT
public:
    explicit OgretmenDuyurularView(QWidget *parent = nullptr) : OgretmenIcerikSayfasi(Tur::duyuru, parent) {}
};

class OgretmenBultenlerView : public OgretmenIcerikSayfasi {
    Q_OBJECT
public:
    explicit OgretmenBultenlerView(QWidget *parent = nullptr) : OgretmenIcerikSayfasi(Tur::bulten, parent) {}
};

class OgretmenAnketlerView : public OgretmenIcerikSayfasi {
    Q_OBJECT
public:
    explicit OgretmenAnketlerView(QWidget *parent = nullptr) : OgretmenIcerikSayfasi(Tur::anket, parent) {}
};

// The new-bulletin form. While a newly picked PDF uploads, "Yayımla" waits, so an earlier PDF
// is never published in its place.
class OgretmenBultenFormu : public QWidget {
    Q_OBJECT
public:
    explicit OgretmenBultenFormu(std::shared_ptr<OgretmenDuyuruController> c, QWidget *parent = nullptr);
    // Uploads the file at `path` (what the file picker chose).
    void pdfYukle(const QString &path);

private:
    void yaz();
    void kaydet();

    std::shared_ptr<OgretmenDuyuruController> m_c;
    std::optional<qint64> m_sinif;
    TextEditingController *m_baslik;
    QPlainTextEdit *m_aciklama;
    AppActionButton *m_pdf;
    std::optional<QString> m_pdfUrl;
    QString m_dosyaAdi;
    bool m_yukleniyor = false;
    double m_ilerleme = 0;
};

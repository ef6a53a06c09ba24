#pragma once
// The arrival bell: the parent tells the nursery they are on the way to drop off or pick up the
// active child, with an arrival estimate, a note and a photo; below, the parent's notices.
#include "app/core/ui/kit/app_detail_page.h"

#include <QWidget>

#include <memory>
#include <optional>

class AppActionButton;
class AppText;
class NetworkImageView;
class QPlainTextEdit;
class VeliKurumZiliGecmisController;

class VeliKurumZiliView : public AppDetailPage {
    Q_OBJECT
public:
    static constexpr int kSureler[] = {5, 10, 15, 20, 30, 45};

    explicit VeliKurumZiliView(QWidget *parent = nullptr);
    ~VeliKurumZiliView() override;

    QString yon() const { return m_yon; }
    int eta() const { return m_eta; }
    void fotoAyarla(std::optional<QString> yol);

private:
    void yenile();
    void gonder();
    void fotoCek(bool kamera);

    std::shared_ptr<VeliKurumZiliGecmisController> m_c;
    QString m_yon = QStringLiteral("teslim");
    int m_eta = 10;
    std::optional<QString> m_foto;
    QList<AppActionButton *> m_yonler;
    QList<AppActionButton *> m_sureler;
    QPlainTextEdit *m_not;
    QWidget *m_onizleme;
    class QLabel *m_onizlemeResim;
    AppActionButton *m_kaldir;
};

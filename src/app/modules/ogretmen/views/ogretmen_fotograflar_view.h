#pragma once
// "Fotoğraflar": one child's photos and videos of one day, by type, in a grid. Each open page
// has its own controller.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QString>
#include <QUrl>

#include <memory>

class OgretmenFotograflarController;

class OgretmenFotograflarView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit OgretmenFotograflarView(QWidget *parent = nullptr);
    ~OgretmenFotograflarView() override;

    OgretmenFotograflarController &controller() const { return *m_c; }
    QString tag() const { return m_tag; }

    // The player of one video: a black panel with the video, or the failure with the offer to
    // open the address in the system's player. Opening that address goes through the guarded
    // link opener.
    static QWidget *videoOynatici(const QString &adres);
    // The photo viewer with its "İndir" button.
    static void fotografAc(QWidget *context, const QString &adres);
    // "İndir": saves the file under a safe name in the downloads folder and opens nothing.
    static QWidget *indirButonu(const QString &adres, const QString &tip, QWidget *parent);

private:
    void yuklemeAc();
    void silOnay(int id);

    QString m_tag;
    std::shared_ptr<OgretmenFotograflarController> m_c;
};

#pragma once
// The "Galeri" tab of the institution profile: the upload area, then the photos as a grid of
// typed tiles (or the empty card, or the load error with its retry). Each tile opens a detail
// dialog that makes the photo the cover or deletes it.
#include "platform/reactive/rx.h"

#include <QColor>
#include <QWidget>

#include <memory>

class AppThemeContext;
class KresDetayController;

class KresGaleriView : public QWidget {
    Q_OBJECT
public:
    // `genis` is the page's width class (wide above 1024), owned by the page.
    KresGaleriView(std::shared_ptr<KresDetayController> controller, Rx<bool> &genis, QWidget *parent = nullptr);

    // The photo types the upload sheet offers, in display order: (chip label, type sent).
    static const QList<QPair<QString, QString>> &yuklemeTipleri();
    static QColor tipRengi(const QString &tip, const AppThemeContext &t);

    // Opens the upload sheet (the upload area does this when tapped).
    void yuklemeSecenekleri();

private:
    std::shared_ptr<KresDetayController> _c;
    Rx<bool> &_genis;
};

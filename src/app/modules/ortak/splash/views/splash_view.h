#pragma once
// The first page: the brand on a warm gradient with a staged entrance (logo, then title and
// slogan, then a loading line with a status text). It reads the splash decision's four values
// and never navigates itself.
#include "app/core/ui/static_paint_cache.h"

#include <QElapsedTimer>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <memory>
#include <optional>

class SplashController;
class QPainter;
class QTimer;

class SplashView : public QWidget {
    Q_OBJECT
public:
    explicit SplashView(QWidget *parent = nullptr);
    ~SplashView() override;

    // What the page shows now (tests).
    QString statusText() const { return _status; }
    bool logoShown() const { return _logoAt.has_value(); }
    bool titleShown() const { return _titleAt.has_value(); }
    bool loaderShown() const { return _loaderAt.has_value(); }
    bool logoAvailable() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    // Where the column's parts lie for the page's size.
    struct Column {
        QRectF logo, title, track, line;
        double subtitleY = 0, subtitleH = 0;
    };
    Column column() const;
    // Repaints what moves now; stops once nothing does.
    void tick();
    double since(const std::optional<qint64> &at) const;
    void paintBackground(QPainter &p) const;
    void paintTile(QPainter &p, const QRectF &tile) const;

    std::shared_ptr<SplashController> _controller;   // the page may outlive its scope briefly
    QElapsedTimer _clock;
    QTimer *_frame;
    StaticPaintCache _background;   // the gradient and its circles, drawn again only for a new size
    bool _painted = false;
    QPixmap _halo, _tile, _titlePicture;   // made once per pixel ratio (the title: per width)
    std::optional<qint64> _logoAt, _titleAt, _loaderAt;
    QString _status;
    QString _previousStatus;
    qint64 _statusAt = -100000;
};

#pragma once
// The parent's photo and video gallery of one day: the day strip, the kind filter, the day's
// count with the favourites switch, and a grid of tiles. A photo opens the lightbox over the
// photos shown, a video the full-window player; each tile can be marked as a favourite and saved.
#include "app/core/ui/kit/app_page_scaffold.h"

#include <QCoroTask>

#include <memory>

class GaleriMedya;
class MediaPlayer;
class VeliGaleriController;

class VeliFotoVideoView : public AppPageScaffold {
    Q_OBJECT
public:
    explicit VeliFotoVideoView(QWidget *parent = nullptr);
    ~VeliFotoVideoView() override;

private:
    std::shared_ptr<VeliGaleriController> m_c;
};

// A video over the whole window: the player and its controls, "Kapat" at the top.
class VeliVideoTamEkran : public QWidget {
    Q_OBJECT
public:
    explicit VeliVideoTamEkran(const QUrl &url, QWidget *parent = nullptr);
    ~VeliVideoTamEkran() override;
    static VeliVideoTamEkran *open(QWidget *context, const QUrl &url);
    bool failed() const { return m_failed; }

private:
    MediaPlayer *m_player = nullptr;   // null without the media plugin
    bool m_failed = false;
};

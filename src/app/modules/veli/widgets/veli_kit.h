#pragma once
// The parent pages' own components: the measures of the kit's menu row and primary button, the
// photo source sheet, the child avatar and the active-child strip. All
// follow the theme (the parent's pink role colours inside the parent area).
#include "app/core/theme/app_tokens.h"
#include "app/core/ui/components/component_kit.h"
#include "app/core/ui/kit/app_components.h"
#include "app/core/ui/kit/app_gap.h"
#include "app/core/ui/kit/app_page_parts.h"
#include "app/modules/veli/controllers/veli_cocuklarim_controller.h"
#include "platform/pickers/image_picker.h"

#include <QCoroTask>

#include <QDate>
#include <QMargins>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class AppText;
class NetworkImageView;

namespace VeliKit {
// The parent's measures for the kit's menu row, its badge in `accent` (the primary colour
// unless given), and for a form's primary button (without an action flat and inert).
AppListTileOptions satirOlculeri(std::optional<QColor> accent = std::nullopt);
AppPrimaryButtonOptions butonOlculeri();
// Asks where a photo comes from, "Kamera" or "Galeriden Seç", in a sheet titled `baslik`;
// none when it was closed without a choice.
QCoro::Task<std::optional<ImageSource>> fotoKaynagi(QWidget *context, QString baslik);
} // namespace VeliKit

class VeliCocukAvatar : public ThemedWidget {
    Q_OBJECT
public:
    VeliCocukAvatar(CocukRef cocuk, int size, bool bordered = false, QWidget *parent = nullptr);
    void setCocuk(CocukRef cocuk);
    // The address the photo is loaded from; empty when the icon shows.
    QString photoAddress() const { return m_address; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    CocukRef m_cocuk;
    int m_size;
    bool m_bordered;
    QString m_address;
    NetworkImageView *m_image;
};

// The active child's strip at the top of the child pages; hidden for fewer than two children.
class VeliAktifCocukSeridi : public ThemedWidget {
    Q_OBJECT
public:
    explicit VeliAktifCocukSeridi(QWidget *parent = nullptr);
    void activate();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void follow();
    VeliCocukAvatar *m_avatar;
    AppText *m_name;
    AppText *m_sinif;
};

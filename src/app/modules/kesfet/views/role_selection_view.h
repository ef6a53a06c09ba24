#pragma once
// The public landing page: introduces the product and lets the visitor pick a role, which
// opens that role's login page. From 600 logical pixels of width: a two-panel page with a grid
// of role cards; below: a full-screen photo carousel with a bottom bar.
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

#include "app/core/theme/role_color_scheme.h"

class WidthSwitch;

// A painted text as it is drawn: its font, its box and its lines (the last one cut with an
// ellipsis when the text did not fit).
struct PaintedText {
    QFont font;
    QRectF rect;
    QStringList lines;
    QString shown() const { return lines.join(QLatin1Char(' ')); }
};

struct RoleCardData {
    QString name;
    QString description;
    char32_t icon;
    RoleColorScheme colors;
    QString route;
    QString photoAsset;   // empty: the role gradient stands in
};

class RoleSelectionView : public QWidget {
    Q_OBJECT
public:
    explicit RoleSelectionView(QWidget *parent = nullptr);

    // The roles in the grid order and in the carousel order.
    static QList<RoleCardData> gridRoles();
    static QList<RoleCardData> carouselRoles();
    // The counter of the carousel: "01   /   04".
    static QString counterText(int index, int count);
    // The content width of the wide design for a page width.
    static int contentWidthFor(double width);

    // Where a role card of the grid draws its parts, for a card widget of `size` (the shadow
    // around the card included).
    struct CardLayout {
        QRectF card, tile, arrow;
        PaintedText name, description;
    };
    static CardLayout cardLayout(const RoleCardData &data, QSizeF size);

    bool isWideDesign() const;
    QWidget *currentDesign() const;

private:
    WidthSwitch *_switch;
};

// Carousel state, exposed for tests: the page shown and the role index.
class MobileRoleSelection : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFirstPage = 3000;
    explicit MobileRoleSelection(QWidget *parent = nullptr);
    int page() const { return _page; }
    int roleIndex() const;
    // Moves one page forwards or backwards, as a swipe does.
    void swipe(bool forward);
    QString counter() const;
    QWidget *loginButton() const { return _login; }
    QWidget *slide() const { return _slide; }
    QWidget *bottomBar() const { return _bar; }
    // The counter's box, in this widget's coordinates.
    QRect counterRect() const;

    // Where a slide draws its parts and where the overlay below them sits, for a page of
    // `size`: the distances of the wide-enough window (the texts 200 and the overlay 80 above
    // the bottom bar) shrink on a low one, and the large backdrop icon (`icon`, empty when not
    // drawn) takes only the room left above the role's circle.
    struct SlideLayout {
        QRectF icon, circle;
        PaintedText name, description;
        QRectF overlay;
    };
    static SlideLayout slideLayout(const RoleCardData &data, QSizeF size, int overlayHeight, bool backdrop);
    // The layout of the slide shown now.
    SlideLayout currentLayout() const;

protected:
    void resizeEvent(QResizeEvent *) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    void showPage(int page, int direction);
    void layoutChildren();

    int _page = kFirstPage;
    QWidget *_slide = nullptr;
    QWidget *_overlay = nullptr;
    QWidget *_login = nullptr;
    QWidget *_bar = nullptr;
    double _pressX = 0;
    bool _pressing = false;
};

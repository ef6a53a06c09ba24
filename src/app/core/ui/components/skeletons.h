#pragma once
// Loading placeholders: grey blocks in the shape of the content to come, under a sheen that
// sweeps from left to right for as long as they are on screen.
#include "app/core/ui/components/component_kit.h"

#include <QVariantAnimation>

// The sheen's colours and period for a brightness.
struct ShimmerColors {
    QColor base;
    QColor highlight;
    int periodMs = 200;
    static ShimmerColors of(const AppThemeContext &t);
};

// One grey block: its rectangle and corner radius.
struct SkeletonBlock {
    QRectF rect;
    double radius = 4;
};

// Paints its blocks through one sheen.
class ShimmerSkeleton : public ThemedWidget {
    Q_OBJECT
public:
    // The blocks for the current width, in this widget's coordinates.
    virtual QList<SkeletonBlock> blocks() const = 0;
    QSize sizeHint() const override { return QSize(320, contentHeight()); }
    QSize minimumSizeHint() const override { return QSize(0, contentHeight()); }
    bool isSweeping() const { return m_sweep.state() == QAbstractAnimation::Running; }
    int sweepPeriod() const { return m_sweep.duration(); }
    // 0..1, where the band stands.
    double sweepPhase() const { return m_phase; }

protected:
    explicit ShimmerSkeleton(QWidget *parent);
    virtual int contentHeight() const = 0;
    // A frame behind the blocks (the card of CardSkeleton).
    virtual void paintFrame(QPainter &, const AppThemeContext &) {}
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void hideEvent(QHideEvent *) override;
    void themeChanged() override;
    const AppSpacing &spacing() const;

private:
    QVariantAnimation m_sweep;
    double m_phase = 0;
};

class ListItemSkeleton : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit ListItemSkeleton(bool withAvatar = true, QWidget *parent = nullptr);
    QList<SkeletonBlock> blocks() const override;

protected:
    int contentHeight() const override;

private:
    bool m_withAvatar;
};

class CardSkeleton : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit CardSkeleton(QWidget *parent = nullptr);
    QList<SkeletonBlock> blocks() const override;
    QRectF cardRect() const;

protected:
    int contentHeight() const override;
    void paintFrame(QPainter &p, const AppThemeContext &t) override;
};

class DetailSkeleton : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit DetailSkeleton(QWidget *parent = nullptr);
    QList<SkeletonBlock> blocks() const override;

protected:
    int contentHeight() const override;
};

class MessageBubbleSkeleton : public ShimmerSkeleton {
    Q_OBJECT
public:
    explicit MessageBubbleSkeleton(bool alignStart, QWidget *parent = nullptr);
    QList<SkeletonBlock> blocks() const override;

protected:
    int contentHeight() const override;

private:
    bool m_alignStart;
};

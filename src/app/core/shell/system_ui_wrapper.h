#pragma once
// Sets the system bar style for what it wraps: transparent bars, light icons in the dark
// theme and dark icons in the light theme. On the desktop the style is recorded for the
// window's frame; the child fills the wrapper.
#include "app/core/theme/app_theme_data.h"

#include <QPointer>
#include <QWidget>

class SystemUIWrapper : public QWidget {
    Q_OBJECT
public:
    explicit SystemUIWrapper(QWidget *parent = nullptr);
    void setChild(QWidget *child);
    QWidget *child() const { return m_child; }
    // The style for the current theme.
    SystemUiStyle style() const;

private:
    QPointer<QWidget> m_child;
};

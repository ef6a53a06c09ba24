/*
 * Keeps one child in a layout without margins and works out the system bar style from the theme
 * each time style() is called.
 */
#include "app/core/shell/system_ui_wrapper.h"

#include "app/core/theme/app_theme_context.h"

#include <QVBoxLayout>

SystemUIWrapper::SystemUIWrapper(QWidget *parent) : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
}

void SystemUIWrapper::setChild(QWidget *child)
{
    // removeWidget() neither deletes nor reparents the old child. m_child is a QPointer, so a
    // child deleted elsewhere reads as null here.
    if (m_child) layout()->removeWidget(m_child);
    m_child = child;
    if (child) layout()->addWidget(child);
}

SystemUiStyle SystemUIWrapper::style() const
{
    const bool dark = AppThemeContext(this).isDark();
    SystemUiStyle s;
    s.statusBarColor = Qt::transparent;
    s.navigationBarColor = Qt::transparent;
    s.navigationBarDividerColor = Qt::transparent;
    s.enforceContrast = false;
    s.statusBarIconsLight = dark;
    s.navigationBarIconsLight = dark;
    s.statusBarBrightness = dark ? Brightness::dark : Brightness::light;
    return s;
}

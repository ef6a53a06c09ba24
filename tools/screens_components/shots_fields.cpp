// The e-mail and telephone fields: empty, focused, valid and invalid.
#include "gallery.h"

#include "app/core/ui/components/text_editing_controller.h"
#include "app/widgets/email_form_field.h"
#include "app/widgets/phone_form_field.h"

#include <QGridLayout>
#include <QLineEdit>

// Lays out six fields in a grid, e-mail in the left column and telephone in the right. The second
// callback then brings about the states that need a call on the finished field: the validation
// errors and the focus.
QList<Shot> Gallery::fieldShots()
{
    QList<Shot> shots;
    shots << Shot{QStringLiteral("fields"), QSize(760, 420), [](bool) {
        auto *grid = new QWidget;
        auto *g = new QGridLayout(grid);
        g->setContentsMargins(0, 0, 0, 0);
        g->setHorizontalSpacing(24);
        g->setVerticalSpacing(18);
        // The caption doubles as the object name, which the second callback uses to find fields
        // again, so changing a caption means changing the lookup too. Making the field the
        // controller's parent frees the controller with the field.
        const auto add = [&](int r, int c, const QString &caption, AppFormTextField *f, TextEditingController *ctl) {
            ctl->setParent(f);
            f->setObjectName(caption);
            g->addWidget(captioned(caption, f), r, c);
        };
        auto *e1 = new TextEditingController;
        add(0, 0, QStringLiteral("Boş"), new EmailFormField(e1), e1);
        auto *e2 = new TextEditingController(QStringLiteral("ayse.yilmaz@ornek.com"));
        add(1, 0, QStringLiteral("Geçerli"), new EmailFormField(e2), e2);
        // The domain has no dot or ending, which makes this the invalid sample.
        auto *e3 = new TextEditingController(QStringLiteral("ayse@ornek"));
        add(2, 0, QStringLiteral("Geçersiz"), new EmailFormField(e3), e3);
        auto *p1 = new TextEditingController;
        add(0, 1, QStringLiteral("Odakta"), new PhoneFormField(p1, true), p1);
        auto *p2 = new TextEditingController(QStringLiteral("0532 123 45 67"));
        add(1, 1, QStringLiteral("Geçerli (0 ile yazılmış)"), new PhoneFormField(p2, true), p2);
        // Ten digits, the right length for a number without its leading 0, but Turkish mobile
        // numbers start with 5.
        auto *p3 = new TextEditingController(QStringLiteral("9012345678"));
        add(2, 1, QStringLiteral("Geçersiz"), new PhoneFormField(p3, true), p3);
        return page({grid});
    }, 300, [](QWidget *root) {
        // An e-mail field and a telephone field share this name, so the loop goes through the
        // whole list, where findChild would return just one of them.
        for (auto *f : root->findChildren<AppFormTextField *>())
            if (f->objectName() == QStringLiteral("Geçersiz")) f->validate();
        for (auto *f : root->findChildren<AppFormTextField *>())
            if (f->objectName() == QLatin1String("Odakta")) f->lineEdit()->setFocus();
    }};
    return shots;
}

#pragma once
// The public sign-up page of a new nursery (`AppRoutes::kresRegister`): one column below 600 logical
// pixels, two panels from there on, the same form in both. The state lives in
// KresRegisterController, which the page registers (or finds) when it is built.
#include <QPointer>
#include <QWidget>

#include <memory>

class KresRegisterController;

class KresRegisterView : public QWidget {
    Q_OBJECT
public:
    explicit KresRegisterView(QWidget *parent = nullptr);
    ~KresRegisterView() override;

    KresRegisterController &controller() const { return *_c; }
    // The form shown now (rebuilt when the layout changes between narrow and wide).
    QWidget *form() const { return _form; }
    bool isWide() const;

    // The back button: the previous page, or the role selection when there is none.
    static void _back();

private:
    QWidget *_mobile(QWidget *parent);
    QWidget *_desktop(QWidget *parent);
    QWidget *_registerForm(QWidget *parent);
    bool _validateForm();

    std::shared_ptr<KresRegisterController> _c;
    QPointer<QWidget> _form;
    QWidget *_switcher = nullptr;
};

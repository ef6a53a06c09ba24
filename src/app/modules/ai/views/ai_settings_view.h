#pragma once
// Choosing the assistant's provider and model, and entering, replacing or deleting the key of
// each provider. Nothing is stored until "Kaydet ve Aktif Et" or the key's delete link.
#include "app/modules/ai/services/ai_service.h"

#include <QCoroTask>
#include <QMap>
#include <QWidget>

#include <memory>

class AiAyarlariController;
class AppActionButton;
class QGridLayout;
class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

class AiSettingsView : public QWidget {
    Q_OBJECT
public:
    explicit AiSettingsView(QWidget *parent = nullptr);
    ~AiSettingsView() override;

    AiProvider provider() const { return m_provider; }
    QString model() const { return m_model; }
    bool isLoading() const;
    bool isSaving() const;
    bool keyStatus(AiProvider p) const;
    QLineEdit *keyField() const { return m_key; }
    // Columns of the provider grid at the current width.
    int gridColumns() const;
    static int columnsFor(int width) { return width > 640 ? 2 : 1; }

    QCoro::Task<> _load();
    QCoro::Task<> _onProviderChange(AiProvider provider);
    QCoro::Task<> _save();
    QCoro::Task<> _deleteKey();

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void redraw();
    void layoutGrid();
    QWidget *section(const QString &title, QWidget *content);

    std::shared_ptr<AiAyarlariController> m_c;
    AiProvider m_provider = AiProvider::gemini;
    QString m_model;
    bool m_obscure = true;
    bool m_loading = true;
    bool m_saving = false;
    QMap<AiProvider, bool> m_keyStatus;

    QStackedWidget *m_stack = nullptr;
    QGridLayout *m_grid = nullptr;
    QList<QWidget *> m_cards;
    QVBoxLayout *m_models = nullptr;
    QWidget *m_modelBox = nullptr;
    QLabel *m_keyTitle = nullptr;
    QLabel *m_keyNote = nullptr;
    QLineEdit *m_key = nullptr;
    AppActionButton *m_deleteLink = nullptr;
    AppActionButton *m_save = nullptr;
    int m_columns = 0;
    QString m_modelsFor;
};

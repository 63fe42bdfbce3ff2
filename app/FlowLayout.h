#pragma once
// A layout that sets its items side by side and begins a new line where the next one does
// not fit: a row of captions and their texts that stays whole in a narrow window instead
// of cutting them.

#include <QLayout>
#include <QList>

namespace qv7 {

class FlowLayout : public QLayout {
  public:
    // spacing: between items on a line; lineSpacing: between lines.
    FlowLayout(QWidget* parent, int spacing, int lineSpacing);
    ~FlowLayout() override;
    FlowLayout(const FlowLayout&) = delete;
    FlowLayout& operator=(const FlowLayout&) = delete;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize minimumSize() const override;
    QSize sizeHint() const override;
    void setGeometry(const QRect& rect) override;

  private:
    // Lays the items out within rect (placing them when place is set); gives the height
    // they take.
    int arrange(const QRect& rect, bool place) const;

    QList<QLayoutItem*> items_;
    int spacing_;
    int lineSpacing_;
};

} // namespace qv7

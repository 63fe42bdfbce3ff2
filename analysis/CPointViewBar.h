#pragma once
// The "Points" bar: the series of the graph by title and, for the selected series, a
// virtual list of its points. The list holds no texts, only a row count; a report of
// a quarter of a million samples shows as quickly as one of ten.

#include <QWidget>

class QListWidget;
class QTableView;

namespace qv7 {

class GraphModel;
class CPointTableModel;

constexpr int kPointViewBarId = 11003;

class CPointViewBar : public QWidget {
    Q_OBJECT
  public:
    CPointViewBar(const GraphModel& model, QWidget* parent);
    ~CPointViewBar() override;

    void OnGraphChange(int code, int slot, int index);

    QListWidget* SeriesList() const { return series_; }
    QTableView* PointList() const { return points_; }
    // The slot whose points are listed; -1 when none.
    int SelectedSlot() const { return selected_; }
    void SelectSlot(int slot);

  private:
    void ShowPoints(int slot);

    const GraphModel& model_;
    QListWidget* series_;
    QTableView* points_;
    CPointTableModel* table_;
    int selected_ = -1;
};

} // namespace qv7

#pragma once
// UILevelScore: a reward that counts up on a label, then flies as coins from its icon to the coin
// counter and is paid into the stored coins when they land.
//
// Every AnimateScore is one count-up with its own payment. It counts to, and pays, the score set
// for it: the last SetScore made before the next AnimateScore (or the score it found, if none
// came), so a second reward granted while the first count-up still waits cannot raise the first
// payment. Count-ups in flight are never cancelled; one still waiting to start when the label is
// switched off (its screen closed early) pays at once, so no reward is lost.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tasks/Routine.h"
#include "engine/ui/Text.h"

namespace Vellum::UI {

class UILevelScore : public engine::Component {
 public:
  engine::Ref<engine::Text> scoreText;
  /// The icon beside the number; the coins start at its position.
  engine::Ref<engine::Transform> scoreImage;
  std::string scoreTextFormat = "F1";
  /// Seconds of the count-up.
  float scoreAnimationTime = 1.0f;
  /// What the latest count-up counts to and pays.
  float score = 0.0f;

  float TextScore() const { return textScore; }
  /// Shows the value on the label in scoreTextFormat.
  void SetTextScore(float value);

  void AddScore(float value) { SetScore(score + value); }
  /// The label is not touched.
  virtual void SetScore(float value);
  virtual void ResetScore() { score = 0.0f; }
  virtual void ResetScoreText() { SetTextScore(0.0f); }
  /// Starts a count-up: the label goes to zero, waits delay seconds of game time, counts up;
  /// then the coins fly and the score is paid, truncated to whole coins.
  void AnimateScore(float delay);
  /// The count-up task of AnimateScore, not started.
  virtual engine::Routine AnimationTask(float delay);

  /// Pays the count-ups that were still waiting: their task ends with the object.
  void OnDisable() override;
  void Fields(engine::FieldVisitor& f) override;

 protected:
  /// The amount one count-up counts to and pays.
  using Payment = std::shared_ptr<float>;

  /// A new payment, taking the score as it is now; later SetScores go to it.
  Payment OpenPayment();
  /// Steps 1 to 3 of a count-up: reset, wait, start counting to the payment.
  engine::Routine CountUpRoutine(float delay, Payment payment);

 private:
  void Pay(const Payment& payment);

  float textScore = 0.0f;
  Payment current_;
  std::vector<Payment> waiting_;  ///< payments whose count-up has not started counting
};

}  // namespace Vellum::UI

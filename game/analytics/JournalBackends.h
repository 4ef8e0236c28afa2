/*
 * Implements the five service interfaces on top of one kind of sink, the analytics journal. Each
 * backend holds a shared pointer to its journal, so the journal lives as long as any backend using
 * it. Every call writes through that pointer without a check, so it must not be null.
 */
#pragma once
// The default analytics backends: each call becomes one line of the analytics journal; secrets
// are redacted there and in the log. Nothing leaves the machine.

#include <memory>

#include "game/analytics/AnalyticsBackends.h"
#include "game/analytics/AnalyticsJournal.h"

namespace Vellum::Analytics {

class JournalGameAnalytics final : public IGameAnalytics {
 public:
  explicit JournalGameAnalytics(std::shared_ptr<AnalyticsJournal> journal) : journal_(std::move(journal)) {}
  void Initialize() override;
  void NewProgressionEvent(ProgressionStatus status, const std::string& progression01) override;

 private:
  std::shared_ptr<AnalyticsJournal> journal_;
};

// Stateless apart from the journal: each level event is written from the data passed in, and
// nothing checks that starts and ends match.
class JournalPublisherAnalytics final : public IPublisherAnalytics {
 public:
  explicit JournalPublisherAnalytics(std::shared_ptr<AnalyticsJournal> journal) : journal_(std::move(journal)) {}
  void GameStarted() override;
  void LevelStarted(const LevelEventData& data) override;
  void LevelCompleted(const LevelEventData& data) override;
  void LevelFailed(const LevelEventData& data) override;
  void LevelRestart(const LevelEventData& data) override;

 private:
  std::shared_ptr<AnalyticsJournal> journal_;
};

// The setters journal their values at once and also remember them; Initialize reads them back, so
// it belongs after them.
class JournalAdMediation final : public IAdMediation {
 public:
  explicit JournalAdMediation(std::shared_ptr<AnalyticsJournal> journal) : journal_(std::move(journal)) {}
  void SetSdkKey(const std::string& sdkKey) override;
  void SetUserId(const std::string& userId) override;
  void SetVerboseLogging(bool enabled) override;
  void Initialize() override;

 private:
  std::shared_ptr<AnalyticsJournal> journal_;
  // Held unredacted, like userId_, so each must go through Redact wherever it is written out.
  std::string sdkKey_;
  std::string userId_;
  // Decides whether Initialize also writes to the log; the journal gets its line regardless.
  bool verbose_ = false;
};

class JournalAttribution final : public IAttribution {
 public:
  explicit JournalAttribution(std::shared_ptr<AnalyticsJournal> journal) : journal_(std::move(journal)) {}
  void Start(const AttributionConfig& config) override;

 private:
  std::shared_ptr<AnalyticsJournal> journal_;
};

// Stands in for an SDK that starts asynchronously, but finishes its start within Init.
class JournalSocialNetwork final : public ISocialNetwork {
 public:
  explicit JournalSocialNetwork(std::shared_ptr<AnalyticsJournal> journal) : journal_(std::move(journal)) {}
  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> onInitComplete, std::function<void(bool isGameShown)> onHideGame) override;
  void ActivateApp() override;

 private:
  std::shared_ptr<AnalyticsJournal> journal_;
  // Turns true in the first Init and is not reset afterwards.
  bool initialized_ = false;
};

}  // namespace Vellum::Analytics

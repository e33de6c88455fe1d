/*
 * Shows a top list for an area and a time range. CurrentArea and CurrentTime hold the choice; each
 * button changes one of them and calls Reload, which renames the title and starts AppItemToList.
 * That routine has CommonLib fetch the list, then reads it back from userInfoList and fills rows
 * from the listItem pool, where an inactive row is a free one.
 */
#include "online/LeaderboardController.h"

#include "online/CommonLib.h"
#include "online/LiveCount.h"
#include "online/User.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Device.h"
#include "platform/localization/Localization.h"
#include "platform/localization/LocalizedText.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Text.h"

namespace Zellory {
namespace {

// Only the order matters here, since User::SetInfo takes nothing else from a gap or own row's
// record.
UserInfo Placeholder(int order) {
  UserInfo info;
  info.order = order;
  return info;
}

}  // namespace

void LeaderboardController::OnEnable() {
  ShowTimeButtons();
  Reload();
}

// Only the button for the other range stays visible: with week chosen, btnAll shows and btnWeek is
// hidden.
void LeaderboardController::ShowTimeButtons() {
  const bool week = CurrentTime == TimeDisplayRange::week;
  btnWeek->SetActive(!week);
  btnAll->SetActive(week);
}

void LeaderboardController::Reload() {
  if (listTitle) {
    const std::string_view range =
        CurrentTime == TimeDisplayRange::week ? "leaderboard.listWeek" : "leaderboard.listAll";
    const std::string area = CurrentArea.empty() ? engine::Localization::Get("leaderboard.world") : CurrentArea;
    engine::LocalizedText::Set(*listTitle, range, {area});
  }
  // The routine takes both strings by value, so a later button press cannot change them while it
  // waits.
  StartRoutine(AppItemToList(CurrentArea, EnumName(CurrentTime)));
}

void LeaderboardController::TurnOnLocalButton() {
  CurrentArea = engine::Device::systemLanguageName();
  Reload();
}

void LeaderboardController::TurnOnWorldButton() {
  CurrentArea.clear();
  Reload();
}

void LeaderboardController::TurnOnAllTimeButton() {
  CurrentTime = TimeDisplayRange::all;
  ShowTimeButtons();
  Reload();
}

void LeaderboardController::TurnOnWeekButton() {
  CurrentTime = TimeDisplayRange::week;
  ShowTimeButtons();
  Reload();
}

engine::Routine LeaderboardController::AppItemToList(std::string country, std::string time) {
  const LiveCount counting(loads_);  // a load stopped with the screen is not counted
  ListParent->SetActive(false);
  loading->SetActive(true);
  CommonLib& lib = *CommonLib::_instance;
  co_await engine::WaitRoutine(StartRoutine(lib.GetTopUser(country, time)));
  co_await engine::WaitForSeconds(1);
  // Nothing waits from here to the end, so a load replaces the rows in one go and loads that
  // overlap cannot mix theirs.
  DisableAll();
  const std::string me = engine::Preferences::GetString(CommonLib::memberIdKey);
  bool found = false;
  int place = 1;
  for (const UserInfo& record : lib.userInfoList) {
    User& row = *GetUserObject().GetComponent<User>();
    row._userInfo = record;
    // The index read from the answer starts at 0, while User::SetInfo expects places from 1; the
    // change is made to the row's copy, not to the library's list.
    row._userInfo.order = place++;
    row.SetInfo();
    found = found || record.userid == me;
  }
  // Without a stored member id there is no own row. Ten records without the player make twelve
  // rows, the last two being the gap and the own row; an empty list gets the own row alone, as
  // there is nothing to set it apart from.
  if (!found && !me.empty()) {
    for (int order : {User::gapRow, User::ownRow}) {
      if (order == User::gapRow && lib.userInfoList.empty()) continue;
      User& row = *GetUserObject().GetComponent<User>();
      row._userInfo = Placeholder(order);
      row.SetInfo();
    }
  }
  offlineRow->SetActive(lib.offline());
  ListParent->SetActive(true);
  loading->SetActive(false);
}

engine::SceneObject& LeaderboardController::GetUserObject() {
  for (engine::SceneObject* row : listItem) {
    if (!row->activeSelf()) {
      // Activating the row marks it as taken; otherwise the next call would hand out the same one.
      row->SetActive(true);
      return *row;
    }
  }
  engine::SceneObject& row = gameObject().scene().Instantiate(userTemplates, ListParent);
  row.SetAsLastSibling();
  listItem.push_back(&row);
  return row;
}

void LeaderboardController::DisableAll() {
  for (engine::SceneObject* row : listItem) row->SetActive(false);
}

}  // namespace Zellory

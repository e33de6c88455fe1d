-- wrk script: four top-list reads for each best-score post, spread over the players made beforehand.
local token = os.getenv("BENCH_TOKEN")
local members = {}
for id in string.gmatch(os.getenv("BENCH_MEMBERS") or "", "[^,]+") do members[#members + 1] = id end
local counter = 0

request = function()
  counter = counter + 1
  local headers = { ["x-access-token"] = token }
  if counter % 5 == 0 then
    headers["Content-Type"] = "application/x-www-form-urlencoded"
    local member = members[math.floor(counter / 5) % #members + 1]
    local body = "app_name=Zellory&member_id=" .. member .. "&score=" .. tostring(counter)
    return wrk.format("POST", "/high-score", headers, body)
  end
  local kind = (counter % 2 == 0) and "week" or "all"
  local country = (counter % 3 == 0) and "English" or ""
  return wrk.format("GET", "/top-users?app_name=Zellory&limit=100&type=" .. kind .. "&country=" .. country, headers)
end

-- wrk script: BENCH_READS (default four) top-list reads for each best-score post, spread over the players
-- made beforehand; BENCH_READS=0 posts only. With BENCH_RECORD and BENCH_SCORE every post is of that
-- score, carrying that game record when BENCH_RECORD is not empty.
local token = os.getenv("BENCH_TOKEN")
local members = {}
for id in string.gmatch(os.getenv("BENCH_MEMBERS") or "", "[^,]+") do members[#members + 1] = id end
local counter = 0
local every = tonumber(os.getenv("BENCH_READS") or "4") + 1
local record = os.getenv("BENCH_RECORD") or ""
local fixedScore = os.getenv("BENCH_SCORE")

request = function()
  counter = counter + 1
  local headers = { ["x-access-token"] = token }
  if counter % every == 0 then
    headers["Content-Type"] = "application/x-www-form-urlencoded"
    local member = members[math.floor(counter / every) % #members + 1]
    local body = "app_name=Zellory&member_id=" .. member .. "&score=" .. (fixedScore or tostring(counter))
    if record ~= "" then body = body .. "&record=" .. record end
    return wrk.format("POST", "/high-score", headers, body)
  end
  local kind = (counter % 2 == 0) and "week" or "all"
  local country = (counter % 3 == 0) and "English" or ""
  return wrk.format("GET", "/top-users?app_name=Zellory&limit=100&type=" .. kind .. "&country=" .. country, headers)
end

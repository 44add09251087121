-- wrk script: the two files every game start fetches, in turn on each connection.
local paths = {"/GamesApk/time/QuorvaneData.php", "/GamesApk/quorvane/GameRozaneh%20New.php"}
local n = 0
request = function()
  n = n + 1
  return wrk.format("GET", paths[n % 2 + 1])
end

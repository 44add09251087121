-- wrk script: the backend poll, a form POST with one device's invite code (CODE in the
-- environment), as every menu visit sends it.
local code = os.getenv("CODE") or "Quor0000000"
wrk.method = "POST"
wrk.body = "Invite-CodPost=" .. code
wrk.headers["Content-Type"] = "application/x-www-form-urlencoded"

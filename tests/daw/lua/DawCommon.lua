-- Helpers shared by the Ardour session scripts of the DAW tests. Loaded with dofile; every check
-- that fails raises a Lua error, which makes ardour7-lua exit with status 1.

local daw = {}

daw.rate = 48000
daw.busName = "Pump"

-- Must match the capacity that the capture processor allocates in dsp_init.
local captureHeader = 4
local captureCapacity = 12 * daw.rate

function daw.check (condition, message)
	if not condition then
		error (message, 2)
	end
end

-- Plain ranges of the plug-in's parameters, so the tests can state values in the units a user sees
-- (dB, Hz, choice index). They come from the command-line host's description of the same bundle
-- (one JSON object per line, written by run_daw.sh), which reports the plug-in's own table. Only
-- the plug-in's parameters count: the host gives them their ID strings as "id", while parameters
-- that the VST3 wrapper adds (bypass) keep a number there.
local function read_ranges (path)
	daw.check (path, "DOVEL2_DAW_INFO is not set")
	local file = io.open (path, "r")
	daw.check (file, "cannot read the parameter description " .. path)
	local ranges = {}
	local count = 0
	for line in file:lines () do
		if line:find ('"type": "parameter"', 1, true) then
			local id = line:match ('"id": "([^"]*)"')
			local name = line:match ('"name": "([^"]*)"')
			local low = tonumber (line:match ('"plainMin": ([^,}]+)'))
			local high = tonumber (line:match ('"plainMax": ([^,}]+)'))
			if id and id == name then
				daw.check (low and high and high > low, "no plain range for " .. id .. ": " .. line)
				ranges[id] = { low, high }
				count = count + 1
			end
		end
	end
	file:close ()
	daw.check (count > 0, "no parameters in " .. path)
	return ranges
end

daw.ranges = read_ranges (os.getenv ("DOVEL2_DAW_INFO"))

function daw.wait_until (what, seconds, predicate)
	local steps = math.floor (seconds / 0.05)
	for _ = 1, steps do
		if predicate () then
			return
		end
		sleep (0.05)
	end
	error ("timed out waiting for " .. what, 2)
end

function daw.start_engine ()
	daw.check (AudioEngine:set_backend ("None (Dummy)", "", ""), "no dummy audio backend")
end

function daw.create (dir, name)
	local s = create_session (dir, name, daw.rate)
	daw.check (s, "could not create session " .. dir)
	return s
end

function daw.open (dir, name)
	local s = load_session (dir, name)
	daw.check (s, "could not load session " .. dir)
	return s
end

local function new_lua_processor (name)
	local p = ARDOUR.LuaAPI.new_luaproc (Session, name)
	daw.check (not p:isnil (), "Lua DSP '" .. name .. "' not found")
	return p
end

-- A stereo bus: test signal -> Dovel2 -> capture, all before the fader (which stays at unity).
-- With activate false the plug-in is inserted but never run: it processes no audio until the
-- caller activates it.
function daw.build_chain (activate)
	local routes = Session:new_audio_route (2, 2, nil, 1, daw.busName,
		ARDOUR.PresentationInfo.Flag.AudioBus, ARDOUR.PresentationInfo.max_order)
	daw.check (routes:size () == 1, "could not add a bus")
	local bus = routes:front ()
	local signal = new_lua_processor ("Dovel2 Test Signal")
	local plugin = ARDOUR.LuaAPI.new_plugin (Session, "Dovel2", ARDOUR.PluginType.VST3, "")
	daw.check (not plugin:isnil (), "Ardour cannot instantiate the Dovel2 VST3")
	local capture = new_lua_processor ("Dovel2 Capture")
	daw.check (bus:add_processor_by_index (signal, 0, nil, true) == 0, "cannot insert the signal")
	daw.check (bus:add_processor_by_index (plugin, 1, nil, activate) == 0, "cannot insert Dovel2")
	daw.check (bus:add_processor_by_index (capture, 2, nil, true) == 0, "cannot insert the capture")
	return daw.find_chain ()
end

-- The bus and its three processors, found by name (also in a session that was just loaded).
function daw.find_chain ()
	local bus = Session:route_by_name (daw.busName)
	daw.check (not bus:isnil (), "bus '" .. daw.busName .. "' missing")
	local chain = { bus = bus }
	local names = {}
	local i = 0
	while true do
		local p = bus:nth_plugin (i)
		if p:isnil () then
			break
		end
		local name = p:display_name ()
		names[#names + 1] = name
		if name == "Dovel2 Test Signal" then
			chain.signal = p
		elseif name == "Dovel2" then
			chain.plugin = p
		elseif name == "Dovel2 Capture" then
			chain.capture = p
		end
		i = i + 1
	end
	local order = table.concat (names, " > ")
	daw.check (order == "Dovel2 Test Signal > Dovel2 > Dovel2 Capture",
		"unexpected processors on the bus: " .. order)
	local plug = chain.plugin:to_insert ():plugin (0)
	daw.check (plug:get_info ().type == ARDOUR.PluginType.VST3, "Dovel2 is not hosted as VST3")
	chain.index = {}
	for p = 0, plug:parameter_count () - 1 do
		chain.index[plug:parameter_label (p)] = p
	end
	for id, _ in pairs (daw.ranges) do
		daw.check (chain.index[id] ~= nil, "parameter '" .. id .. "' not exposed to Ardour")
	end
	return chain
end

function daw.normalise (id, plain)
	local r = daw.ranges[id]
	return (plain - r[1]) / (r[2] - r[1])
end

-- Ardour hands VST3 parameters over in their normalised form.
function daw.set (chain, id, plain)
	local ok = ARDOUR.LuaAPI.set_processor_param (chain.plugin, chain.index[id], daw.normalise (id, plain))
	daw.check (ok, "cannot set " .. id)
end

function daw.get_normalised (chain, id)
	return ARDOUR.LuaAPI.get_processor_param (chain.plugin, chain.index[id], true)
end

function daw.set_all (chain, settings)
	for id, plain in pairs (settings) do
		daw.set (chain, id, plain)
	end
end

-- Checks that every parameter in settings holds its value, within a tenth of the finest step the
-- plug-in allows (one Hz of a crossover is 5e-5 normalised).
function daw.expect_params (chain, settings, label)
	for id, plain in pairs (settings) do
		local got = daw.get_normalised (chain, id)
		local want = daw.normalise (id, plain)
		daw.check (math.abs (got - want) < 5e-6,
			string.format ("%s: %s is %.9f normalised, expected %.9f", label, id, got, want))
	end
end

function daw.locate (sample)
	Session:request_locate (sample, false, ARDOUR.LocateTransportDisposition.MustStop,
		ARDOUR.TransportRequestSource.TRS_UI)
	daw.wait_until ("locate", 5, function ()
		return not Session:transport_rolling () and Session:transport_sample () == sample
	end)
end

-- Rolls the transport from `from` until `count` samples of the bus have been captured, stops, and
-- returns copies of both channels as Lua arrays indexed 1..count (index 1 is sample `from`).
function daw.render (chain, from, count)
	daw.check (from >= 0 and from + count <= captureCapacity, "render outside the capture")
	local shm = chain.capture:to_insert ():plugin (0):to_luaproc ():shmem ()
	daw.locate (from)
	shm:atomic_set_int (0, 0x7fffffff)
	shm:atomic_set_int (1, 0)
	Session:request_roll (ARDOUR.TransportRequestSource.TRS_UI)
	daw.wait_until ("the render", count / daw.rate + 10, function ()
		return shm:atomic_get_int (1) >= from + count
	end)
	Session:request_stop (false, false, ARDOUR.TransportRequestSource.TRS_UI)
	daw.wait_until ("the transport to stop", 5, function ()
		return not Session:transport_rolling ()
	end)
	daw.check (shm:atomic_get_int (0) <= from, "the capture missed the start of the render")
	local left = shm:to_float (captureHeader + from):array ()
	local right = shm:to_float (captureHeader + captureCapacity + from):array ()
	local out = { left = {}, right = {}, from = from, count = count }
	for i = 1, count do
		out.left[i] = left[i]
		out.right[i] = right[i]
	end
	return out
end

-- Per-period peak of |x| for a sine of `period` samples: the gain envelope, one value per period.
function daw.envelope (samples, period, amplitude)
	local env = {}
	for k = 0, math.floor (#samples / period) - 1 do
		local m = 0
		for i = k * period + 1, (k + 1) * period do
			local v = math.abs (samples[i])
			if v > m then
				m = v
			end
		end
		env[k + 1] = m / amplitude
	end
	return env
end

function daw.finite (render)
	for i = 1, render.count do
		local l, r = render.left[i], render.right[i]
		if l ~= l or r ~= r or math.abs (l) == math.huge or math.abs (r) == math.huge then
			return false
		end
	end
	return true
end

function daw.save ()
	daw.check (Session:save_state ("", false, false, false, false, false) == 0, "cannot save the session")
end

-- Index of the first sample where two renders differ, or nil when they are bit-identical.
function daw.first_difference (a, b)
	if a.from ~= b.from or a.count ~= b.count then
		return 0
	end
	for i = 1, a.count do
		if a.left[i] ~= b.left[i] or a.right[i] ~= b.right[i] then
			return i
		end
	end
	return nil
end

function daw.peak (render)
	local m = 0
	for i = 1, render.count do
		m = math.max (m, math.abs (render.left[i]), math.abs (render.right[i]))
	end
	return m
end

-- Lua must let go of the session's routes and processors before the session goes, or the garbage
-- collector releases them later into a session that no longer exists.
function daw.close (chain)
	if chain then
		for k in pairs (chain) do
			chain[k] = nil
		end
	end
	collectgarbage ()
	collectgarbage ()
	close_session ()
end

function daw.done (chain)
	daw.close (chain)
	print ("DONE")
end

return daw

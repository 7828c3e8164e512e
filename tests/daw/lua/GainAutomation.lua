-- Automation of "FlushGain" written in Ardour reaches the plug-in: a step from 0 dB to -6 dB in
-- the automation lane halves the output from there on. Depth 0 keeps the pumping out of the way.
local daw = dofile (os.getenv ("DOVEL2_DAW_LUA") .. "/DawCommon.lua")
local work = os.getenv ("DOVEL2_DAW_WORK")

daw.start_engine ()
daw.create (work .. "/automation", "automation")
local chain = daw.build_chain (true)
daw.set_all (chain, { FlushOn = 1, FlushSyncOn = 1, FlushDepth = 0, FlushGain = 0 })

local step = daw.rate -- one second into the session
local count = 2 * daw.rate
local index = chain.index.FlushGain
local list, curve = ARDOUR.LuaAPI.plugin_automation (chain.plugin, index)
daw.check (not list:isnil (), "FlushGain has no automation list")
local function point (sample, dB)
	curve:add (Temporal.timepos_t (sample), daw.normalise ("FlushGain", dB), false, true)
end
-- The lane lives in musical time (12.5 samples a tick at 120 BPM), so the point that holds 0 dB
-- up to the step sits 5 ms before it rather than one sample.
point (0, 0)
point (step - 240, 0)
point (step, -6)
point (count + daw.rate, -6)
local control = chain.plugin:to_automatable ():automation_control (
	Evoral.Parameter (ARDOUR.AutomationType.PluginAutomation, 0, index), false)
daw.check (not control:isnil (), "no automation control for FlushGain")
control:set_automation_state (ARDOUR.AutoState.Play)
control = nil

sleep (1.0)
local render = daw.render (chain, 0, count)
daw.check (daw.finite (render), "non-finite output")

local period = 48 -- 1 kHz test sine
local env = daw.envelope (render.left, period, 0.5)
local function mean (fromSample, toSample)
	local sum, n = 0, 0
	for k = 1, #env do
		local t = (k - 1) * period
		if t >= fromSample and t + period <= toSample then
			sum, n = sum + env[k], n + 1
		end
	end
	return sum / n
end

-- Ardour hands automation to the plug-in once per block (1024 samples here) and the plug-in
-- glides to a new gain over 20 ms: the level must be settled two blocks either side of the step.
local guard = 2048
local before = mean (daw.rate / 4, step - guard)
local after = mean (step + guard, count)
local ratio = after / before
print (string.format ("level before %.5f, after %.5f, ratio %.5f (%.3f dB)", before, after, ratio,
	20 * math.log (ratio, 10)))
daw.check (math.abs (before - 1) < 0.01, "the level before the step is not unity")
daw.check (math.abs (ratio - 10 ^ (-6 / 20)) < 0.002, "the automated -6 dB step is not in the output")

-- Where the level leaves unity: within two blocks of the automation step.
local change
for k = 1, #env do
	if (k - 1) * period > daw.rate / 4 and math.abs (env[k] - before) > 0.01 then
		change = (k - 1) * period
		break
	end
end
print ("level starts to change at sample", change)
daw.check (change and math.abs (change - step) <= guard, "the step is not where the automation has it")

daw.done (chain)

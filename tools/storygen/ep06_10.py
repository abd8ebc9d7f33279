# Episodes 6 to 10: the first rank-up, the rival, the hill, the voice, the storm.

EP06 = """
ruvi L=ruvi:Surprised R=mgr:Normal bg=02 bgm=Story_Stream@1 still=01 se=Holo_Window | 視聴者さんが、こんなに……！ | So many viewers...! | 시청자분들이 이렇게나……! | 观众居然有这么多……！ | 觀眾居然有這麼多……！
chat se=Gaya | 「切り抜きから来ました」 | "Came here from a clip." | "클립 보고 왔어요" | “看了切片过来的” | 「看了剪輯過來的」
chat | 「台本回、最高だった」 | "The scripted one was the best." | "대본 방송 최고였음" | “剧本那期太棒了” | 「劇本那集太棒了」
chat | 「ランキング上がってるよ！」 | "You're climbing the ranking!" | "랭킹 올랐어요!" | “排名上升了！” | 「排名上升了！」
ruvi L=:Surprised L?_09_ExclamationQuestion | ランキング……？ほんとだ、真ん中くらいまで来てる！ | The ranking...? Oh wow, I'm halfway up! | 랭킹……? 진짜다, 중간쯤까지 올라왔어! | 排行榜……？真的耶，已经到中间了！ | 排行榜……？真的耶，已經到中間了！
chat | 「最下位から一気に来たな」「伸びしろしかない」 | "Straight up from last place." "Nothing but room to grow." | "꼴찌에서 단숨에 올라왔네" "성장할 일만 남았다" | “从倒数第一一口气冲上来了”“全是上升空间” | 「從倒數第一一口氣衝上來了」「全是上升空間」
ruvi L=:Smiling L?_45_HeartA | みんな、ありがとう……！今日も最後まで、楽しんでいってね！ | Thank you, everyone...! Stay and have fun till the very end tonight! | 다들 고마워……! 오늘도 끝까지 즐기다 가! | 谢谢大家……！今天也请开心地看到最后！ | 謝謝大家……！今天也請開心地看到最後！
still=- se=Haishin_end bgm=Story_Main@1 - | 配信が終わっても、ルヴィはしばらく画面の前から動けなかった。 | Even after the stream ended, Ruvi couldn't move from the screen for a while. | 방송이 끝나도 루비는 한동안 화면 앞에서 움직이지 못했다. | 直播结束后，露薇依然在屏幕前呆坐了好一会儿。 | 直播結束後，露薇依然在螢幕前呆坐了好一會兒。
mgr R=:Smiling R?_36_ConfettiB_Pop | おめでとう。配信ランクが上がったわ。今夜の視聴者は、これまでの十倍よ。 | Congratulations. Your stream rank went up. Ten times more viewers than ever tonight. | 축하해. 방송 랭크가 올랐어. 오늘 밤 시청자는 지금까지의 열 배야. | 恭喜。直播等级提升了。今晚的观众是以前的十倍。 | 恭喜。直播等級提升了。今晚的觀眾是以前的十倍。
ruvi L=:Worried | 嬉しいのに、ちょっと手が震えてる。 | I'm happy, but my hands are shaking a little. | 기쁜데, 손이 조금 떨려. | 明明很开心，手却有点发抖。 | 明明很開心，手卻有點發抖。
mgr R=:Questioning | どうしたの？ | What's wrong? | 왜 그래? | 怎么了？ | 怎麼了？
ruvi L=:Sad | 人が増えたら、がっかりさせちゃう人も増えるのかなって。……わたし、ふつうの女の子なのに。 | With more people, I'll let more people down too, won't I? ...I'm just an ordinary girl. | 사람이 늘면 실망시키는 사람도 늘어나는 걸까 싶어서. ……난 평범한 여자애인데. | 人多了，会让人失望的也会变多吧。……我明明只是个普通的女孩子。 | 人多了，會讓人失望的也會變多吧。……我明明只是個普通的女孩子。
mgr R=:Normal R!Approach | 怖いと思えるのは、大事にしている証拠よ。 | Being scared proves how much you care. | 무섭다고 느끼는 건, 소중히 여긴다는 증거야. | 会感到害怕，正是你珍惜这一切的证明。 | 會感到害怕，正是妳珍惜這一切的證明。
mgr R=:Smiling | 一人ひとりに話しかけるあなたのままでいい。数字は、その結果についてくるだけ。 | Stay the girl who talks to each of them, one by one. The numbers only follow from that. | 한 사람 한 사람에게 말을 거는 지금의 너 그대로면 돼. 숫자는 그 결과로 따라올 뿐이야. | 保持那个对每个人说话的你就好。数字只是随之而来的结果。 | 保持那個對每個人說話的妳就好。數字只是隨之而來的結果。
ruvi L=:Surprised | 一人ひとりに……。 | To each of them... | 한 사람 한 사람에게……. | 对每一个人……。 | 對每一個人……。
mgr R!ReturnToPosition | それにね、配信者はひとりじゃないわ。わたしがいる。町の人たちもいる。 | Besides, a streamer is never alone. You've got me. You've got the town. | 게다가 방송인은 혼자가 아니야. 내가 있잖아. 마을 사람들도 있고. | 而且，主播不是一个人。有我在，还有镇上的大家。 | 而且，主播不是一個人。有我在，還有鎮上的大家。
ruvi L=:EyesClosed L?_19_ReliefSigh | ……はい。少し、落ち着きました。 | ...Okay. I feel a bit calmer. | ……네. 조금 진정됐어요. | ……嗯。稍微冷静一点了。 | ……嗯。稍微冷靜一點了。
mgr R=:Normal | 疲れたときは休むこと。メンタルが切れたら、いい配信はできないからね。 | And rest when you're tired. You can't put on a good stream once your spirit runs dry. | 지쳤을 땐 쉬는 거야. 멘탈이 바닥나면 좋은 방송은 못 하니까. | 累了就休息。心力耗尽了，是做不出好直播的。 | 累了就休息。心力耗盡了，是做不出好直播的。
ruvi L=:Smiling L!Nod | はい。今日は早めに寝ます。……でもその前に、コメントだけ読み返してもいいですか？ | Right. I'll get to bed early. ...But can I reread the comments first? | 네. 오늘은 일찍 잘게요. ……그 전에 댓글만 다시 읽어 봐도 돼요? | 好。今天早点睡。……不过在那之前，能再看一遍弹幕吗？ | 好。今天早點睡。……不過在那之前，能再看一遍留言嗎？
mgr R=:Smiling R?_32_Laugh | 少しだけよ。 | Just for a bit. | 조금만이야. | 只能看一会儿哦。 | 只能看一會兒喔。
- bg=25 bgm=Story_Op_Inst_Loop@2 | 画面いっぱいのコメントを、ルヴィはひとつずつ、ゆっくり読んでいった。 | Ruvi read the screenful of comments slowly, one by one. | 화면 가득한 댓글을 루비는 하나씩 천천히 읽어 나갔다. | 露薇把满屏的弹幕，一条一条慢慢地读了下去。 | 露薇把滿螢幕的留言，一條一條慢慢地讀了下去。
chat | 「毎日の楽しみが増えました」 | "You've given me something to look forward to every day." | "매일의 즐거움이 하나 늘었어요" | “每天又多了一件开心的事” | 「每天又多了一件開心的事」
ruvi L=:MelancholySmile L?_34_Flower | ……わたしも、です。 | ...Me too. | ……저도요. | ……我也是。 | ……我也是。
- | 気がつけば、窓の外が白みはじめていた。 | Before she knew it, the sky outside was growing pale. | 정신을 차리니 창밖이 희뿌옇게 밝아 오고 있었다. | 回过神来，窗外的天已经开始泛白了。 | 回過神來，窗外的天已經開始泛白了。
mgr R=:Exasperated R?_22_Sweat | ……少しだけって、言ったわよね。 | ...I did say just for a bit, didn't I? | ……조금만이라고 했지. | ……我说过只能看一会儿的吧。 | ……我說過只能看一會兒的吧。
ruvi L=:Troubled L?_26_SweatD_Drop | あっ。……おやすみなさい！ | Oh. ...Good night! | 앗. ……안녕히 주무세요! | 啊。……晚安！ | 啊。……晚安！
"""

EP07 = """
ruvi L=ruvi:Smiling bg=02 bgm=Story_Stream@1 se=Button_Click | こんばんルヴィ！今日はゲームセンターで見つけたレトロゲームをやっていきます！ | Good evening! Tonight I'm playing a retro game I found at the arcade! | 안녕하루비! 오늘은 오락실에서 찾은 레트로 게임을 해 볼게요! | 晚上好！今天来玩在游戏厅发现的复古游戏！ | 晚上好！今天來玩在遊樂場發現的復古遊戲！
chat se=Holo_Window@0.2 | 「Lumina Arcさんが入室しました」 | "Lumina Arc has joined the chat." | "Lumina Arc 님이 입장했습니다" | “Lumina Arc 进入了直播间” | 「Lumina Arc 進入了直播間」
chat fx=line se=Bishi | 「！？」「本物？」「ランキング一位の！？」 | "!?" "For real?" "The number one in the ranking!?" | "!?" "진짜?" "랭킹 1위!?" | “！？”“真的假的？”“排行榜第一的那位！？” | 「！？」「真的假的？」「排行榜第一的那位！？」
fx=reset lum R=lum:EvilSmile R!Approach | へえ、ここが噂の新人の枠か。 | Huh. So this is the rookie everyone's talking about. | 흐응, 여기가 소문난 신인 방송이구나. | 哦？这就是传说中的新人直播间啊。 | 哦？這就是傳說中的新人直播間啊。
ruvi L=:Surprised L!VerticalShake L?_08_ExclamationB_Fall | ランキングの……本物だ！ | From the ranking... it's really her! | 랭킹의…… 진짜다! | 排行榜上的……本人！ | 排行榜上的……本人！
lum R!ReturnToPosition | ルミナでいいよ。通話、つないでもいい？ | Just call me Lumina. Mind if I hop on a call? | 루미나라고 불러. 통화 연결해도 돼? | 叫我露米娜就好。可以连个麦吗？ | 叫我露米娜就好。可以連個麥嗎？
ruvi L=:Troubled L?_56_PanicBubble | ど、どうぞ！えっと、お茶もお菓子もないですけど！ | S-sure! Um, I don't have any tea or snacks, though! | 무, 물론이죠! 어, 차도 과자도 없지만요! | 请、请便！呃，虽然没有茶也没有点心！ | 請、請便！呃，雖然沒有茶也沒有點心！
lum R=:Smiling R?_32_Laugh | 通話でお茶は出せないでしょ。おもしろいね、きみ。 | You can't serve tea over a call. You're funny. | 통화로 차를 내올 순 없잖아. 재밌네, 너. | 连麦又没法上茶。你真有意思。 | 連麥又沒法上茶。妳真有意思。
lum R=:Normal | そのゲーム、三面のボスで詰まる人が多いんだ。見てていい？ | Lots of people get stuck on the third boss of that game. Can I watch? | 그 게임, 3스테이지 보스에서 막히는 사람이 많거든. 봐도 돼? | 那个游戏，很多人卡在第三关的头目。我可以看吗？ | 那個遊戲，很多人卡在第三關的頭目。我可以看嗎？
ruvi L=:Serious L!Nod | 見ててください。今日こそ越えます！ | Please do. Tonight I'm getting past it! | 봐 주세요. 오늘이야말로 넘을 거예요! | 请看着。今天一定要过！ | 請看著。今天一定要過！
chat | 「ルミナちゃん、アドバイスしてあげて」 | "Lumina, give her a tip!" | "루미나 님, 조언 좀 해 줘요" | “露米娜，给她点建议吧” | 「露米娜，給她點建議吧」
lum R=:Normal | ボスの攻撃、三回目の前に一瞬止まるでしょ。そこで右。 | The boss pauses for a split second before its third attack, right? Go right then. | 보스 공격, 세 번째 전에 잠깐 멈추잖아. 그때 오른쪽. | 头目第三次攻击前会停顿一下吧。那时候往右。 | 頭目第三次攻擊前會停頓一下吧。那時候往右。
ruvi L=:Serious L!Nod | 一瞬止まって……右！ | A pause... then right! | 잠깐 멈추고…… 오른쪽! | 停一下……往右！ | 停一下……往右！
se=Click - | 画面の中で、ルヴィのキャラクターが何度も倒れ、何度も立ち上がる。 | On screen, Ruvi's character falls again and again, and gets back up again and again. | 화면 속에서 루비의 캐릭터가 몇 번이고 쓰러지고, 몇 번이고 일어선다. | 屏幕里，露薇的角色一次次倒下，又一次次站起来。 | 螢幕裡，露薇的角色一次次倒下，又一次次站起來。
chat | 「がんばれ」「あと少し！」 | "Hang in there." "Almost!" | "힘내" "조금만 더!" | “加油”“还差一点！” | 「加油」「還差一點！」
se=Kira ruvi L=:Smiling L!Bounce*2 L?_36_ConfettiB_Pop | 越えたー！！ | I did it!! | 넘었다——!! | 过了——！！ | 過了——！！
lum R=:Surprised R?_07_ExclamationA | ……十七回目で。諦めないんだ、きみ。 | ...On the seventeenth try. You really don't give up. | ……열일곱 번째에. 포기를 안 하는구나, 너. | ……第十七次。你还真不放弃啊。 | ……第十七次。妳還真不放棄啊。
ruvi L=:Embarrassed | みんなが見てくれてたので、やめられなかっただけです。 | Everyone was watching, so I just couldn't quit. | 다들 봐 주고 있어서 그만둘 수가 없었을 뿐이에요. | 大家都在看，我只是停不下来而已。 | 大家都在看，我只是停不下來而已。
lum R=:Serious | それが一番むずかしいんだよ。数字が増えると、見てる人の顔が見えなくなる。 | That's the hardest part. When the numbers grow, you stop seeing the faces behind them. | 그게 제일 어려운 거야. 숫자가 늘면 보는 사람들 얼굴이 안 보이게 되거든. | 那才是最难的。数字一多，就看不见观众的脸了。 | 那才是最難的。數字一多，就看不見觀眾的臉了。
ruvi L=:Questioning | ルミナさんも、そうなんですか？ | Is it like that for you too, Lumina? | 루미나 씨도 그래요? | 露米娜小姐也是这样吗？ | 露米娜小姐也是這樣嗎？
lum R=:MelancholySmile | ……さあね。 | ...Who knows. | ……글쎄. | ……谁知道呢。 | ……誰知道呢。
lum R=:EvilSmile R!Nod | 今日は楽しかった。上で待ってるよ。追いついてみな。 | That was fun. I'll be waiting at the top. Catch me if you can. | 오늘 즐거웠어. 위에서 기다릴게. 따라와 봐. | 今天很开心。我在上面等你。来追我吧。 | 今天很開心。我在上面等妳。來追我吧。
lum R!LeaveRight se=Vanish | じゃあね、ルヴィ。 | See ya, Ruvi. | 그럼 안녕, 루비. | 再见啦，露薇。 | 再見啦，露薇。
R=- bgm=Story_Main@1 mgr R=mgr:Smiling se=Door_Open | 聞いてたわよ。ランキング一位から宣戦布告なんて、大したものね。 | I heard everything. A challenge from the number one herself. Not bad at all. | 다 들었어. 랭킹 1위한테 선전포고를 받다니, 대단한걸. | 我都听到了。被排行榜第一下战书，真了不起。 | 我都聽到了。被排行榜第一下戰書，真了不起。
ruvi L=:Serious L!Nod | 追いつきます。……いつか、となりで配信できるくらいに。 | I'll catch up. ...Someday I'll be good enough to stream right beside her. | 따라잡을 거예요. ……언젠가 옆에서 같이 방송할 수 있을 만큼. | 我会追上的。……总有一天，要强到能和她并肩直播。 | 我會追上的。……總有一天，要強到能和她並肩直播。
mgr R=:Smiling R!Nod | その意気よ。まずは今夜の配信の振り返りから。 | That's the spirit. Let's start by going over tonight's stream. | 그 기세야. 우선 오늘 밤 방송 돌아보기부터. | 就是这股劲。先来复盘今晚的直播吧。 | 就是這股勁。先來復盤今晚的直播吧。
ruvi L=:Smiling L?_32_Laugh | はい！……十七回ぶんの反省会ですね。 | Right! ...A review of all seventeen tries, then. | 네! ……열일곱 번 분량의 반성회네요. | 好！……是十七次份的检讨会呢。 | 好！……是十七次份的檢討會呢。
"""

EP08 = """
town R=ruvi:Normal bg=10 bgm=Story_Main@1 se=Hokou | 丘の上に新しいお店ができたの、知ってる？ | Did you know a new shop opened up on the hill? | 언덕 위에 새 가게 생긴 거 알아? | 你知道山丘上开了家新店吗？ | 妳知道山丘上開了家新店嗎？
ruvi R=:Questioning R?_01_QuestionA | 丘の上に？ | Up on the hill? | 언덕 위에요? | 山丘上？ | 山丘上？
town | ゲーム大会の実況、見てたよ！あれで町の外からもお客さんが来るようになってね。 | I watched your commentary at the game tournament! Since then, visitors come from outside town too. | 게임 대회 실황 봤어! 그 뒤로 마을 밖에서도 손님이 오게 됐거든. | 我看了你解说的游戏比赛！从那以后，镇外也有客人来了。 | 我看了妳解說的遊戲比賽！從那以後，鎮外也有客人來了。
town | それで丘の商店街に、次々お店が戻ってきたんだよ。 | So one by one, the shops on the hill street are coming back. | 그래서 언덕 상점가에 가게들이 하나둘 돌아오고 있어. | 所以山丘上的商店街，一家接一家地重新开张了。 | 所以山丘上的商店街，一家接一家地重新開張了。
bg=11 se=Door_Open - | 坂をのぼった先。ショーウィンドウに、色とりどりの衣装が並んでいた。 | At the top of the slope, a shop window was lined with costumes of every colour. | 언덕을 오르자 쇼윈도에 알록달록한 의상들이 늘어서 있었다. | 爬上坡道，橱窗里摆满了五颜六色的服装。 | 爬上坡道，櫥窗裡擺滿了五顏六色的服裝。
ruvi R=:Surprised R!Bounce R?_38_Sparkle | アバターショップ！衣装が増やせるかも！ | An avatar shop! Maybe I can get new outfits! | 아바타 숍! 의상을 늘릴 수 있을지도! | 虚拟形象商店！说不定能添新衣服！ | 虛擬形象商店！說不定能添新衣服！
mgr L=mgr:Smiling | 衣装が変われば、配信の雰囲気も変わるわ。季節ものも、企画ものもね。 | New outfits change a stream's whole mood. Seasonal ones, themed ones... | 의상이 바뀌면 방송 분위기도 바뀌어. 계절 의상도, 기획 의상도. | 服装一换，直播的气氛也会变。季节款、企划款都行。 | 服裝一換，直播的氣氛也會變。季節款、企劃款都行。
ruvi R=:Smiling | メイド服、探偵服、宇宙服……！ | A maid outfit, a detective coat, a space suit...! | 메이드복, 탐정복, 우주복……! | 女仆装、侦探装、宇航服……！ | 女僕裝、偵探裝、太空衣……！
mgr L=:Exasperated L?_22_Sweat | 宇宙服で何の配信をするつもり？ | And what would you stream in a space suit? | 우주복 입고 무슨 방송을 하려고? | 穿宇航服打算直播什么？ | 穿太空衣打算直播什麼？
ruvi R=:Tsukkomi | 宇宙から、こんばんルヴィ！です！ | "Good evening from outer space!" Obviously! | 우주에서, 안녕하루비! 요! | 从宇宙向大家说晚上好！ | 從宇宙向大家說晚上好！
mgr L=:Smiling L?_32_Laugh | ……意外と数字が取れそうなのが悔しいわね。 | ...Annoyingly, that might actually get numbers. | ……의외로 숫자가 나올 것 같아서 분하네. | ……居然好像真能涨数据，真不甘心。 | ……居然好像真能漲數據，真不甘心。
bg=10 - | 店を出ると、坂の下に町が広がっていた。前よりも、屋根の数が増えている。 | Leaving the shop, they saw the town spread out below the slope. There were more roofs than before. | 가게를 나서자 언덕 아래로 마을이 펼쳐져 있었다. 전보다 지붕이 늘어 있었다. | 走出店门，坡下是整座小镇。屋顶比以前多了。 | 走出店門，坡下是整座小鎮。屋頂比以前多了。
ruvi R=:Surprised R?_28_NoticeLine | 家が……増えてる。 | There are... more houses. | 집이…… 늘었어. | 房子……变多了。 | 房子……變多了。
mgr L=:Normal | 人が来て、住む場所ができて、また人が来る。あなたの配信が、その最初のひと押しだったのよ。 | People come, homes go up, and more people come. Your streams were the first little push. | 사람이 오고, 살 곳이 생기고, 또 사람이 와. 네 방송이 그 첫 번째 한 걸음이었어. | 人来了，有了住处，又有更多的人来。你的直播就是最初的那一推。 | 人來了，有了住處，又有更多的人來。妳的直播就是最初的那一推。
ruvi R=:EyesClosed | あの日、ふたりだった視聴者さんも、どこかで見てくれてるかな。 | I wonder if the two viewers from that first night are still watching somewhere. | 그날 두 명이었던 시청자분들도, 어딘가에서 보고 있을까. | 那天仅有的两位观众，是不是也还在某处看着呢。 | 那天僅有的兩位觀眾，是不是也還在某處看著呢。
fan | あのっ……ルヴィちゃん、ですよね！？ | Um... You're Ruvi, right!? | 저기…… 루비 맞죠!? | 那个……你是露薇吧！？ | 那個……妳是露薇吧！？
ruvi R=:Surprised R!VerticalShake R?_07_ExclamationA | は、はい！ | Y-yes! | 네, 네! | 是、是的！ | 是、是的！
fan | 最初の配信から見てます！「初見です」ってコメントしたの、わたしなんです！ | I've watched since your first stream! I'm the one who wrote "First time here"! | 첫 방송부터 보고 있어요! "처음 왔어요"라고 댓글 단 게 저예요! | 我从第一次直播就在看了！那条“第一次来”就是我发的！ | 我從第一次直播就在看了！那條「第一次來」就是我留的！
ruvi R=:Crying R?_45_HeartA | ……っ！ずっと、会いたかったです……！ | ...! I've wanted to meet you all this time...! | ……읏! 계속 만나고 싶었어요……! | ……！我一直，好想见你……！ | ……！我一直，好想見妳……！
fan | これからも応援してます！この町に引っ越してきちゃいました！ | I'll keep cheering for you! I even moved to this town! | 앞으로도 응원할게요! 이 마을로 이사까지 왔어요! | 我会一直支持你的！我都搬到这个镇上来了！ | 我會一直支持妳的！我都搬到這個鎮上來了！
mgr L=:Smiling | ……ね？数字の向こうには、ちゃんと人がいるの。 | ...See? There are real people behind the numbers. | ……봐? 숫자 너머엔 제대로 사람이 있다니까. | ……你看？数字背后，确实有人在。 | ……妳看？數字背後，確實有人在。
ruvi R=:Smiling R!Nod | はい……！ | Yes...! | 네……! | 嗯……！ | 嗯……！
bg=02 bgm=Story_Stream@1 se=Button_Click - | その夜の配信で、ルヴィは初めて新しい衣装を披露した。 | On that night's stream, Ruvi showed off a new outfit for the first time. | 그날 밤 방송에서 루비는 처음으로 새 의상을 선보였다. | 那天晚上的直播，露薇第一次换上了新衣服。 | 那天晚上的直播，露薇第一次換上了新衣服。
chat | 「新衣装！」「似合ってる」「丘の上のお店どこ？」 | "New outfit!" "Looks great." "Where's the shop on the hill?" | "새 의상!" "잘 어울려" "언덕 위 가게 어디야?" | “新衣服！”“好适合”“山丘上的店在哪？” | 「新衣服！」「好適合」「山丘上的店在哪？」
ruvi R=:Smiling R!Bounce R?_40_SparkleB_Around | 丘の上のアバターショップです！みんなも遊びに来てね！ | The avatar shop up on the hill! Come and visit! | 언덕 위 아바타 숍이에요! 다들 놀러 와요! | 是山丘上的虚拟形象商店！大家也来逛逛吧！ | 是山丘上的虛擬形象商店！大家也來逛逛吧！
mgr L=:Smiling | 宣伝も、すっかり板についてきたわね。 | You've really got the hang of promoting things. | 홍보도 완전히 몸에 뱄네. | 宣传也做得越来越得心应手了。 | 宣傳也做得越來越得心應手了。
"""

EP09 = """
staff R=ruvi:Normal bg=12 bgm=Story_Main@1 se=Door_Open | ボイストレーニングスタジオへようこそ。今日から担当します、よろしくね。 | Welcome to the voice-training studio. I'll be your coach from today. | 보이스 트레이닝 스튜디오에 온 걸 환영해. 오늘부터 담당할게, 잘 부탁해. | 欢迎来到声乐训练工作室。从今天起由我负责你，请多关照。 | 歡迎來到聲樂訓練工作室。從今天起由我負責妳，請多指教。
ruvi R!Bounce | よろしくお願いします！いつか、歌の配信がしたくて！ | Nice to meet you! I want to do singing streams someday! | 잘 부탁드려요! 언젠가 노래 방송을 하고 싶어서요! | 请多指教！我总有一天想做唱歌直播！ | 請多指教！我總有一天想做唱歌直播！
staff | じゃあまず、いつもどおりに声を出してみて。 | Then first, let me hear your voice as it is. | 그럼 우선 평소대로 소리를 내 봐. | 那先用平常的方式发个声看看。 | 那先用平常的方式發個聲看看。
ruvi R=:Serious | あ、あー……。 | Ah, aah... | 아, 아~……. | 啊、啊——……。 | 啊、啊——……。
staff | 喉だけで歌ってるね。肩の力を抜いて。お腹から声を出して。 | You're singing from your throat. Relax your shoulders. Let the voice come from your belly. | 목으로만 부르고 있네. 어깨 힘을 빼고. 배에서 소리를 내 봐. | 你只用喉咙在唱。放松肩膀，用腹部发声。 | 妳只用喉嚨在唱。放鬆肩膀，用腹部發聲。
ruvi R=:EyesClosed | お腹から……すう……あーー！ | From my belly... *inhale*... Aaah! | 배에서…… 후읍…… 아~! | 用腹部……吸——……啊——！ | 用腹部……吸——……啊——！
staff | そう、その調子。 | Yes, that's it. | 그래, 그 느낌이야. | 对，就是这样。 | 對，就是這樣。
ruvi R=:Surprised R?_38_Sparkle | 声が、遠くまで飛んでいく感じがする！ | It feels like my voice is flying far away! | 목소리가 멀리까지 날아가는 느낌이 들어! | 感觉声音飞到了好远的地方！ | 感覺聲音飛到了好遠的地方！
staff | 毎日続けること。キーボードで音を取りながら練習すると、もっと伸びるよ。 | Keep at it every day. Practising along with a keyboard will help you grow even faster. | 매일 계속하는 게 중요해. 키보드로 음을 잡으면서 연습하면 더 늘 거야. | 每天坚持。边用键盘找音边练习，进步会更快。 | 每天堅持。邊用鍵盤找音邊練習，進步會更快。
bg=01 bgm=Story_Op_Inst_Loop@1 - | それから毎晩、事務所にはキーボードの音とルヴィの声が響いた。 | From then on, every night the office rang with the keyboard and Ruvi's voice. | 그 뒤로 매일 밤, 사무소에는 키보드 소리와 루비의 목소리가 울려 퍼졌다. | 从那以后，每天晚上事务所里都回荡着键盘声和露薇的歌声。 | 從那以後，每天晚上事務所裡都迴盪著鍵盤聲和露薇的歌聲。
se=Click ruvi R=:Frustrated R?_11_DispleasureWave | ド、レ、ミ……ファ……。うー、ファがどうしても低くなる。 | Do, re, mi... fa... Ugh, my fa keeps going flat. | 도, 레, 미…… 파……. 으으, 파가 자꾸 낮아져. | Do、Re、Mi……Fa……呜，Fa总是偏低。 | Do、Re、Mi……Fa……嗚，Fa總是偏低。
mgr L=mgr:Normal se=Door_Open | 夜食、置いておくわね。……<r="こん">根</r>を詰めすぎないように。 | I'll leave a late snack here. ...Don't push yourself too hard. | 야식 두고 갈게. ……너무 무리하지 말고. | 宵夜放这儿了。……别太拼了。 | 宵夜放這兒了。……別太拚了。
ruvi R=:TiredSmile | ありがとうございます。でも、あと少しで<r="つか">掴</r>めそうなんです。 | Thank you. But I feel like I've almost got it. | 고맙습니다. 그래도 조금만 더 하면 잡힐 것 같아요. | 谢谢。不过，感觉就快抓到诀窍了。 | 謝謝。不過，感覺就快抓到訣竅了。
mgr L=:Questioning | 何を？ | Got what? | 뭘? | 抓到什么？ | 抓到什麼？
ruvi R=:Normal | 噴水のそばで聞いた歌。あの声みたいに、まっすぐ届く声。 | The song I heard by the fountain. A voice that reaches straight to you, like hers. | 분수 옆에서 들은 노래. 그 목소리처럼, 곧게 닿는 목소리. | 在喷泉旁听到的那首歌。像那个声音一样，能直直传达过去的声音。 | 在噴泉旁聽到的那首歌。像那個聲音一樣，能直直傳達過去的聲音。
mgr L=:Surprised | ……ラヴラダさんのこと？ | ...You mean Ravurada? | ……라브라다 씨 말이야? | ……你是说拉芙拉达小姐？ | ……妳是說拉芙拉達小姐？
ruvi R=:Questioning R?_01_QuestionA | 知ってるんですか？ | You know her? | 아세요? | 你认识她？ | 妳認識她？
mgr L=:MelancholySmile | この町で、あの人を知らない人はいないわ。……昔のことは、本人から聞くのがいいと思う。 | Everyone in this town knows her. ...As for the past, better you hear it from her. | 이 마을에서 그분을 모르는 사람은 없어. ……옛날 일은 본인한테 듣는 게 좋을 거야. | 这个镇上没有人不认识她。……以前的事，还是听她本人说比较好。 | 這個鎮上沒有人不認識她。……以前的事，還是聽她本人說比較好。
ruvi R=:Serious R!Nod | ……じゃあ、いつか聞けるくらい、上手になります。 | ...Then I'll get good enough that I can ask her someday. | ……그럼 언젠가 물어볼 수 있을 만큼 잘하게 될게요. | ……那我要练到有一天能去问她的程度。 | ……那我要練到有一天能去問她的程度。
se=Click ruvi R=:EyesClosed | ド、レ、ミ、ファ……ソ。 | Do, re, mi, fa... so. | 도, 레, 미, 파…… 솔. | Do、Re、Mi、Fa……Sol。 | Do、Re、Mi、Fa……Sol。
ruvi R=:Smiling R!Bounce R?_43_NoteA_Yellow | 出た！今の、ちゃんと出た！ | There! That one came out right! | 나왔다! 방금 거, 제대로 나왔어! | 唱出来了！刚才那个，唱准了！ | 唱出來了！剛才那個，唱準了！
mgr L=:Smiling L!Nod | ええ。ちゃんと聞こえたわ。 | Yes. I heard it. | 응. 제대로 들렸어. | 嗯，我听到了。 | 嗯，我聽到了。
bg=02 bgm=Story_Stream@1 se=Button_Click - | 一週間後の配信。ルヴィは初めて、練習中の曲をワンフレーズだけ歌った。 | A week later, on stream, Ruvi sang a single phrase of the song she was practising, for the first time. | 일주일 뒤 방송. 루비는 처음으로 연습 중인 곡을 한 소절만 불렀다. | 一周后的直播。露薇第一次唱了一小段正在练习的歌。 | 一週後的直播。露薇第一次唱了一小段正在練習的歌。
chat se=Holo_Window@0.3 | 「え、うま」「声変わった？」「歌枠待ってる」 | "Whoa, she's good." "Did her voice change?" "Waiting for a singing stream!" | "헐, 잘한다" "목소리 바뀌었어?" "노래 방송 기다릴게" | “诶，好好听”“声音变了？”“等唱歌直播”。 | 「欸，好好聽」「聲音變了？」「等唱歌直播」
ruvi R=:Embarrassed R?_17_Embarrassed | まだ練習中です！でも……いつか、ちゃんと歌枠します！ | I'm still practising! But... someday, I'll do a real singing stream! | 아직 연습 중이에요! 그래도…… 언젠가 제대로 노래 방송 할게요! | 还在练习中啦！不过……总有一天，会好好做唱歌直播的！ | 還在練習中啦！不過……總有一天，會好好做唱歌直播的！
mgr L=:Smiling | （……約束が、またひとつ増えたわね。） | (...That's one more promise, then.) | (……약속이 또 하나 늘었네.) | （……又多了一个约定呢。） | （……又多了一個約定呢。）
"""

EP10 = """
se bg=13 bgm=Story_Serious@0.5 fx=line se=EP10_01 | （ゴロゴロ……ピシャーン！） | (Rumble... CRACK!) | (우르릉…… 콰광!) | （轰隆隆……咔嚓！） | （轟隆隆……喀嚓！）
ruvi L=ruvi:Surprised L!VerticalShake L?_08_ExclamationB_Fall se=EP10_02@0.3 | きゃっ！？か、雷……！ | Eek!? Th-thunder...! | 꺄악!? 처, 천둥……! | 呀！？打、打雷了……！ | 呀！？打、打雷了……！
fx=reset chat se=EP10_03 | 「大丈夫？」「今すごい音した」 | "You okay?" "That was loud." | "괜찮아?" "방금 소리 엄청났어" | “没事吧？”“刚才好大声” | 「沒事吧？」「剛才好大聲」
ruvi L=:Troubled L?_22_Sweat | だ、大丈夫！ちょっとびっくりしただけ……今日は歌枠の練習回、続けるね！ | I-I'm fine! Just a little startled... Let's keep going with tonight's singing practice! | 괘, 괜찮아! 좀 놀랐을 뿐이야…… 오늘 노래 연습 방송, 계속할게! | 没、没事！只是吓了一跳……今天的练歌直播继续！ | 沒、沒事！只是嚇了一跳……今天的練歌直播繼續！
se=EP10_04 fx=vig - | その瞬間、部屋の明かりがふっと消えた。 | In that instant, the room's lights went out. | 그 순간, 방의 불이 훅 꺼졌다. | 就在那一瞬间，房间的灯啪地灭了。 | 就在那一瞬間，房間的燈啪地滅了。
ruvi L=:Cornered L?_56_PanicBubble se=EP10_05 | 停電……！？カメラも、モニターも……！ | A blackout...!? The camera, the monitor...! | 정전……!? 카메라도, 모니터도……! | 停电了……！？摄像头、显示器都……！ | 停電了……！？攝影機、螢幕都……！
ruvi L=:Worried | 画面が真っ暗！でも、コメントはまだ流れてる……！ | The screen's gone black! But the comments are still coming...! | 화면이 새까매! 그런데 댓글은 아직 올라와……! | 屏幕一片漆黑！可是弹幕还在刷……！ | 螢幕一片漆黑！可是留言還在刷……！
chat se=EP10_06 | 「映像止まった」「音だけ聞こえる」 | "Video's frozen." "I can still hear you." | "영상 멈췄어" "소리만 들려" | “画面卡住了”“只听得到声音” | 「畫面卡住了」「只聽得到聲音」
- | スマホの小さな画面だけが、暗い部屋でぼんやり光っていた。配信は、かろうじてつながっている。 | Only the small screen of her phone glowed in the dark room. The stream was barely holding on. | 스마트폰의 작은 화면만이 어두운 방에서 희미하게 빛나고 있었다. 방송은 간신히 이어져 있었다. | 只有手机的小屏幕在黑暗的房间里微微发亮。直播勉强还连着。 | 只有手機的小螢幕在黑暗的房間裡微微發亮。直播勉強還連著。
ruvi L=:Sad | どうしよう……このまま終わらせたほうが……。 | What do I do...? Maybe I should just end it here... | 어쩌지…… 이대로 끝내는 게 나을까……. | 怎么办……要不就这样结束吧……。 | 怎麼辦……要不就這樣結束吧……。
chat se=EP10_07 | 「待ってる」「声だけでもいいよ」 | "We'll wait." "Just your voice is fine." | "기다릴게" "목소리만이라도 좋아" | “我们等你”“只有声音也行” | 「我們等妳」「只有聲音也行」
chat | 「停電、うちの地区もだ。ルヴィの声が聞きたい」 | "Our district's out too. I want to hear your voice, Ruvi." | "우리 동네도 정전이야. 루비 목소리 듣고 싶어" | “我们这片也停电了。想听露薇的声音” | 「我們這區也停電了。想聽露薇的聲音」
ruvi L=:Surprised L?_28_NoticeLine | ……町のみんなも、真っ暗の中にいるんだ。 | ...Everyone in town is sitting in the dark too. | ……마을 사람들도 다 깜깜한 데 있구나. | ……镇上的大家，也都在黑暗中啊。 | ……鎮上的大家，也都在黑暗中啊。
ruvi L=:Serious Lz=BustUp se=EP10_08 | 声だけでも届けるよ。みんな、聞こえる？ | I'll reach you with my voice alone. Everyone, can you hear me? | 목소리만으로라도 전할게. 다들, 들려? | 哪怕只有声音，我也要传达给你们。大家，听得到吗？ | 哪怕只有聲音，我也要傳達給你們。大家，聽得到嗎？
chat | 「聞こえる！」「聞こえるよ！」 | "I can hear you!" "Loud and clear!" | "들려!" "들린다!" | “听得到！”“听得到哦！” | 「聽得到！」「聽得到喔！」
ruvi L=:EyesClosed L?_43_NoteA | じゃあ……練習中の歌だけど、一曲だけ。暗いの、こわくなくなるように。 | Then... it's a song I'm still practising, but just one. So the dark won't feel so scary. | 그럼…… 연습 중인 노래지만 한 곡만. 어두운 게 무섭지 않도록. | 那……虽然还在练习，就唱一首。让黑暗不再那么可怕。 | 那……雖然還在練習，就唱一首。讓黑暗不再那麼可怕。
se=EP10_09 - | 雨音の中、ルヴィの歌声が細く、でもまっすぐに流れていく。 | Through the sound of the rain, Ruvi's voice flowed out, thin but straight and true. | 빗소리 속에서 루비의 노랫소리가 가늘게, 그러나 곧게 흘러갔다. | 雨声中，露薇的歌声细细的，却笔直地流淌出去。 | 雨聲中，露薇的歌聲細細的，卻筆直地流淌出去。
chat se=EP10_10 | 「泣いてる」「停電でよかったかもしれない」「ありがとう」 | "I'm crying." "Maybe this blackout was a blessing." "Thank you." | "울고 있어" "정전이라 다행일지도" "고마워" | “哭了”“停电说不定是件好事”“谢谢” | 「哭了」「停電說不定是件好事」「謝謝」
fx=reset se=EP10_11 bgm=Story_Cry@2 Lz=ResetFade - | 歌い終わるころ、ぱちり、と明かりが戻った。 | Just as she finished singing, the lights flickered back on. | 노래가 끝나갈 무렵, 탁 하고 불이 돌아왔다. | 歌唱完的时候，灯啪地亮了回来。 | 歌唱完的時候，燈啪地亮了回來。
mgr R=mgr:Worried se=Door_Open R!Approach/Fast | ルヴィ！無事！？町じゅう停電で……。 | Ruvi! Are you okay!? The whole town lost power... | 루비! 괜찮아!? 온 마을이 정전돼서……. | 露薇！没事吧！？全镇都停电了……。 | 露薇！沒事吧！？全鎮都停電了……。
ruvi L=:Crying R!ReturnToPosition | マネージャーさん……わたし、声だけで歌っちゃいました。 | Manager... I sang, with nothing but my voice. | 매니저님…… 저, 목소리만으로 노래해 버렸어요. | 经纪人……我只用声音唱了歌。 | 經紀人……我只用聲音唱了歌。
mgr R=:Smiling | 聞いてたわ。帰り道、ずっとスマホで。……いい歌だった。 | I heard it. On my phone, the whole way here. ...It was a lovely song. | 들었어. 오는 길 내내 휴대폰으로. ……좋은 노래였어. | 我听到了。一路上都在用手机听。……是首好歌。 | 我聽到了。一路上都在用手機聽。……是首好歌。
ruvi L=:Smiling L?_34_Flower | 機材がなくても、届くんですね。 | It reaches people even without any gear, doesn't it? | 장비가 없어도 닿는구나. | 就算没有器材，也能传达出去呢。 | 就算沒有器材，也能傳達出去呢。
mgr R=:Normal | 機材は明日、パーツショップで見てもらいましょう。予備の電源も買わないとね。 | Tomorrow we'll have the parts shop look at the gear. And we need a backup power supply. | 장비는 내일 부품 가게에 맡겨 보자. 예비 전원도 사야겠어. | 器材明天拿去零件店看看吧。还得买个备用电源。 | 器材明天拿去零件店看看吧。還得買個備用電源。
ruvi L=:Smiling L!Nod | はい。……でも今日の配信、いちばん好きな配信になりました。 | Okay. ...But tonight's stream has become my favourite one ever. | 네. ……그래도 오늘 방송, 제일 좋아하는 방송이 됐어요. | 好。……不过今天的直播，成了我最喜欢的一场。 | 好。……不過今天的直播，成了我最喜歡的一場。
mgr R=:Smiling R?_34_Flower | わたしもよ。 | Mine too. | 나도 그래. | 我也是。 | 我也是。
"""

EPISODES = [('Ep06', EP06, 1), ('Ep07', EP07, 1), ('Ep08', EP08, 1), ('Ep09', EP09, 1), ('Ep10', EP10, 1)]

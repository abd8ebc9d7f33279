# Episodes 16 to 20: the agency's offer, everyone's stream, the tower's screen and the song,
# the night before, the stage beneath the Diva's tower.

EP16 = """
- R=ruvi:Normal bg=21 bgm=Story_Serious@1 se=Door_Open | 大きな町の、ガラス張りのビル。大手事務所のロビーは、足音がよく響いた。 | A glass tower in the big city. In the big agency's lobby, every footstep echoed. | 큰 도시의 유리 빌딩. 대형 사무소의 로비는 발소리가 크게 울렸다. | 大城市里一栋玻璃大楼。大型事务所的大厅里，脚步声格外响亮。 | 大城市裡一棟玻璃大樓。大型事務所的大廳裡，腳步聲格外響亮。
agent | お越しいただきありがとうございます、ルヴィさん。<r="たんとうちょくにゅう">単刀直入</r>に申し上げます。 | Thank you for coming, Ruvi. I'll get straight to the point. | 와 주셔서 감사합니다, 루비 씨. 단도직입적으로 말씀드리죠. | 感谢您前来，露薇小姐。我就开门见山地说了。 | 感謝您前來，露薇小姐。我就開門見山地說了。
agent | うちに来れば、もっと大きな舞台を用意できますよ。 | Join us, and we can give you a much bigger stage. | 저희에게 오시면 훨씬 큰 무대를 마련해 드릴 수 있습니다. | 来我们这里，就能为您准备更大的舞台。 | 來我們這裡，就能為您準備更大的舞台。
agency | 最新の機材、専属のスタッフ、全国放送のタイアップ。ランキング上位も約束できます。 | State-of-the-art gear, a dedicated team, national tie-ins. We can promise you a top spot in the ranking. | 최신 장비, 전속 스태프, 전국 방송 타이업. 랭킹 상위도 약속드릴 수 있습니다. | 最新的器材、专属的团队、全国性的合作。排行榜前列也能保证。 | 最新的器材、專屬的團隊、全國性的合作。排行榜前列也能保證。
ruvi R=:Surprised R?_05_QuestionC_Many | そ、そんなに……。 | Th-that much... | 그, 그렇게나……. | 这、这么多……。 | 這、這麼多……。
agent | 条件はひとつ。あの小さな町を離れて、こちらに拠点を移していただくこと。 | Just one condition. You leave that little town and move your base here. | 조건은 하나. 그 작은 마을을 떠나 이쪽으로 거점을 옮기시는 것. | 条件只有一个。离开那个小镇，把据点搬到这里来。 | 條件只有一個。離開那個小鎮，把據點搬到這裡來。
ruvi R=:Worried | 町を……離れる？ | Leave... the town? | 마을을… 떠나요? | 离开……小镇？ | 離開……小鎮？
agent | あの事務所の設備では、いずれ限界が来ます。マネージャーさんもおひとりでしょう？ | With that office's equipment, you'll hit a limit sooner or later. And your manager works alone, doesn't she? | 그 사무소 설비로는 언젠가 한계가 옵니다. 매니저분도 혼자시잖아요? | 那间事务所的设备迟早会到极限。您的经纪人也只有一个人吧？ | 那間事務所的設備遲早會到極限。您的經紀人也只有一個人吧？
ruvi R=:Troubled R?_23_SweatA_Random | ……考えさせてください。 | ...Please let me think about it. | ……생각해 볼게요. | ……请让我考虑一下。 | ……請讓我考慮一下。
lum L=lum:Serious L!Approach se=Hokou | ……やっぱり来たんだ、ルヴィ。 | ...So you did come, Ruvi. | ……역시 왔구나, 루비. | ……你果然来了，露薇。 | ……妳果然來了，露薇。
ruvi R=:Surprised R?_07_ExclamationA | ルミナさん！？どうしてここに……。 | Lumina!? What are you doing here...? | 루미나 씨!? 왜 여기에……. | 露米娜小姐！？你怎么会在这里……。 | 露米娜小姐！？妳怎麼會在這裡……。
lum L=:MelancholySmile | わたし、ここの所属だから。ランキング一位の、看板商品。 | I'm signed here. Their number-one product, front and centre. | 나, 여기 소속이거든. 랭킹 1위의 간판 상품. | 我是这里的签约主播。排行榜第一的招牌商品。 | 我是這裡的簽約主播。排行榜第一的招牌商品。
lum L=:Sad | 台本も、企画も、笑うタイミングも決まってる。数字は出るよ。でも、最近自分の配信が好きじゃない。 | The script, the events, even when to laugh, it's all decided. The numbers are great. But lately I don't like my own streams. | 대본도, 기획도, 웃는 타이밍도 정해져 있어. 숫자는 나와. 그런데 요즘 내 방송이 싫어. | 剧本、企划，连笑的时机都是定好的。数据是有的。可最近，我不喜欢自己的直播了。 | 劇本、企劃，連笑的時機都是定好的。數據是有的。可最近，我不喜歡自己的直播了。
lum L=:Serious | きみの停電の配信、見たよ。……ああいうの、ここじゃできない。 | I watched your blackout stream. ...You can't do something like that here. | 네 정전 방송 봤어. ……그런 건 여기선 못 해. | 我看了你停电那场直播。……那种直播，在这里是做不到的。 | 我看了妳停電那場直播。……那種直播，在這裡是做不到的。
ruvi R=:Sad | ルミナさん……。 | Lumina... | 루미나 씨……. | 露米娜小姐……。 | 露米娜小姐……。
lum L=:Normal L!LeaveLeft | 決めるのはきみだよ。じゃあね。 | It's your call. See you. | 정하는 건 너야. 그럼 안녕. | 决定权在你。再见。 | 決定權在妳。再見。
L=- bg=01 bgm=Story_Down@1.5 mgr L=mgr:Worried | ……話は聞いたわ。いい条件ね。あなたの将来を考えたら、行くべきなのかもしれない。 | ...I heard. Those are good terms. Thinking of your future, maybe you should go. | ……얘기 들었어. 좋은 조건이네. 네 장래를 생각하면 가야 할지도 몰라. | ……我听说了。条件很好。为你的将来着想，或许你应该去。 | ……我聽說了。條件很好。為妳的將來著想，或許妳應該去。
ruvi R=:Questioning | マネージャーさんは、それでいいんですか？ | Would you be okay with that? | 매니저님은 그래도 괜찮아요? | 经纪人，你觉得这样好吗？ | 經紀人，妳覺得這樣好嗎？
mgr L=:Crying | ……よくない。でも、あなたを縛りたくないの。 | ...No, I wouldn't. But I don't want to hold you back. | ……안 괜찮아. 그래도 널 붙잡아 두고 싶지 않아. | ……不好。可是我不想束缚你。 | ……不好。可是我不想束縛妳。
- | 窓の外では、夜の町に明かりがともっている。コンビニ、ゲームセンター、丘の商店街、湖の家々。 | Outside the window, the night town was lit up. The corner store, the arcade, the hill street, the houses by the lake. | 창밖으로 밤의 마을에 불빛이 켜져 있다. 편의점, 오락실, 언덕 상점가, 호숫가의 집들. | 窗外，夜晚的小镇亮着灯。便利店、游戏厅、山丘上的商店街、湖畔的人家。 | 窗外，夜晚的小鎮亮著燈。便利商店、遊樂場、山丘上的商店街、湖畔的人家。
ruvi R=:EyesClosed | あの明かりのひとつひとつに、見てくれてる誰かがいる。 | Behind each one of those lights is someone who watches me. | 저 불빛 하나하나에 날 봐 주는 누군가가 있어. | 每一盏灯光里，都有看着我的人。 | 每一盞燈光裡，都有看著我的人。
bgm=Story_Main@2 ruvi R=:Serious Rz=BustUp | わたしの舞台は、この町です。 | My stage is this town. | 제 무대는 이 마을이에요. | 我的舞台，就是这座小镇。 | 我的舞台，就是這座小鎮。
ruvi R=:Smiling Rz=ResetFade | 機材が足りなければ、町のみんなと一緒に増やします。人手が足りなければ、わたしも頑張ります。 | If we're short on gear, we'll build it up with the town. If we're short on hands, I'll work harder too. | 장비가 모자라면 마을 사람들과 함께 늘릴게요. 일손이 모자라면 저도 힘낼게요. | 器材不够，就和镇上的大家一起添置。人手不够，我也会加油。 | 器材不夠，就和鎮上的大家一起添置。人手不夠，我也會加油。
mgr L=:Surprised | ルヴィ……。 | Ruvi... | 루비……. | 露薇……。 | 露薇……。
ruvi R!Approach | チームでしょ？マネージャーさん。 | We're a team, right, Manager? | 팀이잖아요, 매니저님? | 我们是一个团队吧？经纪人。 | 我們是一個團隊吧？經紀人。
mgr L=:Smiling L?_34_Flower R!ReturnToPosition | ……ええ。断りの連絡、わたしから入れておくわ。とびきり丁寧にね。 | ...Yes. I'll send them our answer myself. A very polite no. | ……그래. 거절 연락은 내가 넣어 둘게. 아주 정중하게. | ……嗯。回绝的联络就由我来。会非常礼貌的。 | ……嗯。回絕的聯絡就由我來。會非常禮貌的。
"""

EP17 = """
town R=ruvi:Surprised bg=22 bgm=Story_Live@1 se=Gaya | 次の配信、みんなで考えてきたんだ！ | We all got together and planned your next stream! | 다음 방송, 다 같이 생각해 왔어! | 下次直播，我们大家一起想好了！ | 下次直播，我們大家一起想好了！
ruvi R?_09_ExclamationQuestion | みんなで！？ | All of you!? | 다 같이요!? | 大家一起！？ | 大家一起！？
oldA | 大手の誘いを断ったって聞いてな。町の者として、黙っちゃおれんかった。 | We heard you turned down the big agency. As townsfolk, we couldn't just sit by. | 대형 사무소 제안을 거절했다고 들어서 말이야. 마을 사람으로서 가만있을 수가 없었지. | 听说你拒绝了大公司的邀请。作为镇上的人，我们可不能坐视不管。 | 聽說妳拒絕了大公司的邀請。作為鎮上的人，我們可不能坐視不管。
oldB | わしからは、町の昔話コーナー。川が<r="はんらん">氾濫</r>した年の話なんか、どうだ。 | From me: a town history corner. How about the year the river flooded? | 나는 마을 옛날이야기 코너. 강이 범람했던 해 이야기 같은 거 어때. | 我来个小镇往事环节。讲讲河水泛滥那年的事怎么样？ | 我來個小鎮往事單元。講講河水氾濫那年的事怎麼樣？
girl | わたしは、おばあちゃんの家の写真を見せたい。おばあちゃん、退院したの！ | I want to show photos of Grandma's house. Grandma's out of the hospital! | 나는 할머니 집 사진 보여 주고 싶어. 할머니, 퇴원했어! | 我想给大家看奶奶家的照片。奶奶出院了！ | 我想給大家看奶奶家的照片。奶奶出院了！
ruvi R=:Smiling R!Bounce R?_36_ConfettiB_Pop | ほんと！？よかった……！ | Really!? Oh, I'm so glad...! | 정말!? 다행이다……! | 真的！？太好了……！ | 真的！？太好了……！
fan | わたしはファン代表として、コメントで質問を集めておきました！全部で三百通！ | As fan representative, I gathered questions from the chat! Three hundred of them! | 저는 팬 대표로 댓글 질문을 모아 왔어요! 전부 삼백 개! | 我作为粉丝代表，收集了弹幕里的提问！一共三百条！ | 我作為粉絲代表，收集了留言裡的提問！一共三百條！
ruvi R=:Surprised R?_22_Sweat | さ、三百！？ | Th-three hundred!? | 사, 삼백!? | 三、三百！？ | 三、三百！？
mgr L=mgr:Smiling | 今回はコメント重視でいきましょう。みんなの声で作る配信よ。 | This time, let's put the comments first. A stream built from everyone's voices. | 이번엔 댓글 중시로 가자. 모두의 목소리로 만드는 방송이야. | 这次就以弹幕为主吧。用大家的声音打造的直播。 | 這次就以留言為主吧。用大家的聲音打造的直播。
bg=02 bgm=Story_Stream@1 se=Button_Click ruvi R=:Smiling | こんばんルヴィ！今日は、町のみんなが作ってくれた特別配信です！ | Good evening! Tonight is a special stream the whole town made together! | 안녕하루비! 오늘은 마을 사람들이 만들어 준 특별 방송이에요! | 晚上好！今天是镇上大家一起打造的特别直播！ | 晚上好！今天是鎮上大家一起打造的特別直播！
chat se=Holo_Window@0.3 | 「待ってた」「町の人も出るの？」「わくわく」 | "Been waiting!" "The townsfolk are on too?" "So excited." | "기다렸어" "마을 사람들도 나와?" "두근두근" | “等好久了”“镇上的人也会出场吗？”“好期待” | 「等好久了」「鎮上的人也會出場嗎？」「好期待」
oldB | えー、あれは五十年前の大雨の日じゃった……。 | Ahem. It was a day of heavy rain, fifty years ago... | 에헴, 그건 오십 년 전 큰비가 내리던 날이었지……. | 咳咳，那是五十年前一个下大雨的日子……。 | 咳咳，那是五十年前一個下大雨的日子……。
chat | 「おじいちゃん話うまい」「続きが気になる」 | "Grandpa's a great storyteller." "What happened next?" | "할아버지 말씀 잘하신다" "다음이 궁금해" | “爷爷好会讲”“想知道后来怎样了” | 「爺爺好會講」「想知道後來怎樣了」
girl | これが、おばあちゃんの家。昔は、歌の人がよく遊びに来てたんだって。 | This is Grandma's house. A long time ago, a singer used to visit a lot. | 이게 할머니 집이야. 옛날엔 노래하는 사람이 자주 놀러 왔대. | 这是奶奶家。听说以前，有位唱歌的人常来玩。 | 這是奶奶家。聽說以前，有位唱歌的人常來玩。
chat | 「あの館！？」「ふしぎな館の正体が……」 | "That mansion!?" "So that's the mansion's secret..." | "그 저택!?" "수상한 저택의 정체가……" | “那座洋馆！？”“奇妙洋馆的真面目……” | 「那座洋館！？」「奇妙洋館的真面目……」
fan | では質問です！「ルヴィちゃんの夢は何ですか？」 | Now for a question! "Ruvi, what's your dream?" | 그럼 질문입니다! "루비의 꿈은 뭐예요?" | 那么提问！“露薇的梦想是什么？” | 那麼提問！「露薇的夢想是什麼？」
ruvi R=:Serious | ……わたしの夢は。 | ...My dream is... | ……제 꿈은. | ……我的梦想是。 | ……我的夢想是。
ruvi R=:Smiling Rz=BustUp R?_38_Sparkle | 歌姫の塔の下で、この町のみんなに歌を届けることです！ | To sing for everyone in this town, beneath the Diva's tower! | 디바의 탑 아래에서, 이 마을 모두에게 노래를 전하는 거예요! | 在歌姬之塔下，把歌声传达给小镇的每一个人！ | 在歌姬之塔下，把歌聲傳達給小鎮的每一個人！
chat fx=line | 「！！！」「絶対見に行く」「塔、早く建って」 | "!!!" "I'm definitely coming." "Hurry up and get built, tower." | "!!!" "무조건 보러 간다" "탑아 빨리 지어져라" | “！！！”“一定去看”“塔快点建好吧” | 「！！！」「一定去看」「塔快點建好吧」
fx=reset Rz=ResetFade town | みんなの配信、きっと最高になるよ！いや、もう最高だ！ | Everyone's stream was bound to be the best! No, it already is! | 모두의 방송, 분명 최고가 될 거야! 아니, 벌써 최고야! | 大家的直播，一定会是最棒的！不，已经是最棒的了！ | 大家的直播，一定會是最棒的！不，已經是最棒的了！
se=Haishin_end bgm=Story_Main@1 mgr L=:Smiling L!Nod | 同時視聴者数、過去最高。……ランキング、二位よ。 | Our highest concurrent viewers ever. ...You're second in the ranking. | 동시 시청자 수 역대 최고. ……랭킹 2위야. | 同时在线人数创新高。……排行榜第二名。 | 同時在線人數創新高。……排行榜第二名。
ruvi R=:Surprised R!VerticalShake R?_07_ExclamationA_Balloon | に、二位！？ | S-second!? | 2, 2위!? | 第、第二！？ | 第、第二！？
mgr L=:Normal | 一位との差は、あと少し。……でも今夜は、順位より大事なものが見えたわね。 | The gap to first is tiny now. ...But tonight, we saw something more important than rank. | 1위와의 차이는 조금. ……그래도 오늘 밤은 순위보다 중요한 게 보였지. | 和第一名只差一点点了。……不过今晚，我们看到了比排名更重要的东西。 | 和第一名只差一點點了。……不過今晚，我們看到了比排名更重要的東西。
ruvi R=:Smiling R?_47_HeartC_Around | はい。みんなの顔が、ちゃんと見えました。 | Yes. I could see everyone's faces, clearly. | 네. 모두의 얼굴이 제대로 보였어요. | 嗯。我清楚地看到了大家的脸。 | 嗯。我清楚地看到了大家的臉。
mgr L=:Smiling | 次は、一位ね。 | Next stop, number one. | 다음은 1위네. | 下一个目标，第一名。 | 下一個目標，第一名。
ruvi R=:Serious R!Nod | はい。みんなと一緒に！ | Yes. Together with everyone! | 네. 모두와 함께! | 嗯。和大家一起！ | 嗯。和大家一起！
"""

# Numbered from 101 so that the line after which the song's movie plays is Ep18_123.
EP18 = """
aud R=ruvi:Normal bg=24 bgm=Story_Live@1 se=Cheers | 見て、ビルのビジョンにルヴィが映ってる！ | Look, Ruvi's up on the tower's big screen! | 봐, 빌딩 전광판에 루비가 나오고 있어! | 快看，大楼的大屏幕上是露薇！ | 快看，大樓的大螢幕上是露薇！
still=04 - | 町に初めて建った<r="まてんろう">摩天楼</r>。その壁いっぱいの大型ビジョンに、ルヴィのアバターが手を振っていた。 | The town's very first skyscraper. On the giant screen covering its wall, Ruvi's avatar was waving. | 마을에 처음 세워진 마천루. 그 벽을 가득 채운 대형 전광판에서 루비의 아바타가 손을 흔들고 있었다. | 小镇第一栋摩天楼。楼墙上巨大的屏幕里，露薇的虚拟形象正在挥手。 | 小鎮第一棟摩天樓。樓牆上巨大的螢幕裡，露薇的虛擬形象正在揮手。
ruvi R=:Embarrassed R?_61_BlushSmoke | ちょっと恥ずかしい……でも、嬉しい。 | It's a little embarrassing... but it makes me happy. | 좀 부끄러워…… 그래도 기뻐. | 有点不好意思……不过，好开心。 | 有點不好意思……不過，好開心。
still=- mgr L=mgr:Smiling | 完成記念のセレモニーで、ルヴィに一曲お願いしたいって。町長からの正式な依頼よ。 | They'd like you to sing one song at the opening ceremony. An official request from the mayor. | 완공 기념 세리머니에서 루비에게 한 곡 부탁하고 싶대. 촌장님의 정식 의뢰야. | 竣工纪念仪式上，想请露薇唱一首歌。这是镇长的正式委托。 | 竣工紀念儀式上，想請露薇唱一首歌。這是鎮長的正式委託。
ruvi R=:Surprised R?_07_ExclamationA | ここで……ビジョンに映しながら、ですか？ | Here...? While it's up on the big screen? | 여기서…… 전광판에 띄우면서요? | 在这里……一边在大屏幕上播放吗？ | 在這裡……一邊在大螢幕上播放嗎？
mgr L=:Normal | ええ。町の外からも、たくさんの人が見に来る。 | Yes. Lots of people will come from outside town to watch. | 응. 마을 밖에서도 많은 사람이 보러 올 거야. | 对。镇外也会有很多人来看。 | 對。鎮外也會有很多人來看。
ruvi R=:Worried | ……歌枠は何度もやったけど、自分の歌はまだ一曲もないんです。 | ...I've done plenty of singing streams, but I still don't have a single song of my own. | ……노래 방송은 여러 번 했지만, 제 노래는 아직 한 곡도 없어요. | ……唱歌直播做过好多次，可我还没有一首属于自己的歌。 | ……唱歌直播做過好多次，可我還沒有一首屬於自己的歌。
rav C=rav:Smiling se=Hokou | なら、作りましょう。 | Then let's make one. | 그럼 만들자. | 那就写一首吧。 | 那就寫一首吧。
ruvi R=:Surprised R?_08_ExclamationB_Fall | ラヴラダさん！？ | Ravurada!? | 라브라다 씨!? | 拉芙拉达小姐！？ | 拉芙拉達小姐！？
rav C=:Normal | 事務所にグランドピアノを入れたんでしょう？あれがあれば、曲は書けるわ。 | You put a grand piano in your office, didn't you? With that, we can write a song. | 사무소에 그랜드 피아노를 들였다면서? 그거면 곡을 쓸 수 있어. | 你们事务所不是放了一架三角钢琴吗？有了它，就能写歌。 | 妳們事務所不是放了一架三角鋼琴嗎？有了它，就能寫歌。
bg=01 bgm=Story_Op_Inst_Loop@1.5 - | その夜から、事務所にはピアノの音が響くようになった。 | From that night on, the office rang with the sound of the piano. | 그날 밤부터 사무소에는 피아노 소리가 울려 퍼지게 되었다. | 从那晚起，事务所里响起了钢琴声。 | 從那晚起，事務所裡響起了鋼琴聲。
rav C=:Smiling | 歌詞は、あなたの言葉で書くの。上手な言葉じゃなくていい。 | Write the lyrics in your own words. They don't have to be clever. | 가사는 네 말로 쓰는 거야. 잘 다듬은 말이 아니어도 돼. | 歌词要用你自己的话来写。不必是漂亮的词句。 | 歌詞要用妳自己的話來寫。不必是漂亮的詞句。
ruvi R=:Questioning R?_03_QuestionB_Dots | わたしの言葉……。こんばんルヴィ、とか？ | My own words... Like, "Good evening, it's Ruvi"? | 제 말……. 안녕하루비, 같은 거요? | 我自己的话……比如“晚上好，我是露薇”？ | 我自己的話……比如「晚上好，我是露薇」？
mgr L=:Smiling L?_32_Laugh | それ、意外と悪くないかもね。 | You know, that might not be half bad. | 그거, 의외로 나쁘지 않을지도. | 那个，说不定意外地不错。 | 那個，說不定意外地不錯。
ruvi R=:EyesClosed | ふたりだけの視聴者。停電の夜。湖の夕焼け。みんなの配信……。 | Just two viewers. The night of the blackout. The sunset on the lake. Everyone's stream... | 단 두 명의 시청자. 정전된 밤. 호수의 노을. 모두의 방송……. | 仅有两位的观众。停电的夜晚。湖上的晚霞。大家的直播……。 | 僅有兩位的觀眾。停電的夜晚。湖上的晚霞。大家的直播……。
ruvi R=:Smiling R?_43_NoteA | ……書けそうです。ぜんぶ、歌にしたい。 | ...I think I can write it. I want to put all of it into a song. | ……쓸 수 있을 것 같아요. 전부 노래로 만들고 싶어요. | ……好像写得出来了。我想把这一切都写进歌里。 | ……好像寫得出來了。我想把這一切都寫進歌裡。
bg=23 bgm=Story_Live@1 se=Cheers - | そして、セレモニーの夜。摩天楼の下は、町じゅうの人で埋まっていた。 | And then, the night of the ceremony. The foot of the skyscraper was packed with the whole town. | 그리고 세리머니 날 밤. 마천루 아래는 온 마을 사람들로 가득 찼다. | 然后，到了仪式那晚。摩天楼下挤满了全镇的人。 | 然後，到了儀式那晚。摩天樓下擠滿了全鎮的人。
aud | ルヴィー！ | Ruviii! | 루비——! | 露薇——！ | 露薇——！
lum L=lum:Smiling | ……来ちゃった。客として、ね。 | ...I came. As a guest, this time. | ……와 버렸어. 관객으로서 말이야. | ……我来了。这次是作为观众。 | ……我來了。這次是作為觀眾。
ruvi R=:Surprised R?_07_ExclamationA | ルミナさん！ | Lumina! | 루미나 씨! | 露米娜小姐！ | 露米娜小姐！
lum L=:EvilSmile | 一位を取られるなら、ちゃんと見届けないと。……いってらっしゃい。 | If someone's going to take my number one spot, I'd better see it happen. ...Go get 'em. | 1위를 뺏길 거라면 제대로 지켜봐야지. ……다녀와. | 要被抢走第一名的话，总得亲眼见证才行。……去吧。 | 要被搶走第一名的話，總得親眼見證才行。……去吧。
bgm=-@2 ruvi L=- C=- R=:Serious Rz=BustUp | ……聞いてください。わたしの、はじめての歌。 | ...Please listen. My very first song. | ……들어 주세요. 제 첫 노래. | ……请听我唱。我的第一首歌。 | ……請聽我唱。我的第一首歌。
ruvi R=:Smiling R?_44_NoteB_Around | 「こんばんルヴィ」。 | "Good Evening, Ruvi." | 「안녕하루비」. | 《晚上好，露薇》。 | 《晚上好，露薇》。
bgm=Story_Cry@2 se=Cheers Rz=ResetFade - | 最後の音が夜空に消えると、摩天楼の下は、割れるような拍手に包まれた。 | As the last note faded into the night sky, the foot of the tower was swallowed by thunderous applause. | 마지막 음이 밤하늘로 사라지자, 마천루 아래는 터질 듯한 박수로 뒤덮였다. | 最后一个音符消失在夜空中时，摩天楼下响起了雷鸣般的掌声。 | 最後一個音符消失在夜空中時，摩天樓下響起了雷鳴般的掌聲。
aud | アンコール！アンコール！ | Encore! Encore! | 앙코르! 앙코르! | 安可！安可！ | 安可！安可！
ruvi R=:Crying R?_45_HeartA | みんな……ありがとう……！ | Everyone... thank you...! | 모두…… 고마워……! | 大家……谢谢你们……！ | 大家……謝謝你們……！
mgr L=mgr:Crying | ……ランキング、一位よ。ルヴィ。 | ...You're number one in the ranking, Ruvi. | ……랭킹 1위야, 루비. | ……排行榜第一名了，露薇。 | ……排行榜第一名了，露薇。
ruvi R=:Surprised R!Bounce R?_36_ConfettiB_Pop | えええっ！？ | Whaaat!? | 에에엣!? | 诶诶诶！？ | 欸欸欸！？
rav C=rav:Smiling C?_30_Halo | 塔の舞台まで、あと少しね。 | Only a little further to the tower's stage. | 탑의 무대까지 이제 조금 남았네. | 离塔下的舞台，只差一点了。 | 離塔下的舞台，只差一點了。
"""

EP19 = """
- R=ruvi:Normal bg=25 bgm=Story_Op_Inst_Loop@2 | ミュージアムの塔が完成し、明日はいよいよ、塔の下での公演。 | The museum's tower was finished. Tomorrow, at last, was the concert beneath it. | 뮤지엄의 탑이 완성되고, 내일은 드디어 탑 아래에서의 공연. | 博物馆之塔竣工了。明天，终于要在塔下演出。 | 博物館之塔竣工了。明天，終於要在塔下演出。
ruvi R=:Worried | ……眠れない。 | ...I can't sleep. | ……잠이 안 와. | ……睡不着。 | ……睡不著。
ruvi R=:Troubled R?_55_SleepB_Bubble | 羊が千二百匹……。だめだ、羊がみんなコメントしてくる。 | Twelve hundred sheep... It's no use. The sheep all start posting comments. | 양이 천이백 마리……. 안 되겠다, 양들이 다 댓글을 달아. | 一千二百只羊……不行，羊都开始发弹幕了。 | 一千兩百隻羊……不行，羊都開始發留言了。
mgr L=mgr:Normal se=Door_Open | やっぱり起きてた。温かいミルク、持ってきたわよ。 | I knew you'd be up. I brought you some warm milk. | 역시 깨어 있었네. 따뜻한 우유 가져왔어. | 果然还醒着。我带了热牛奶来。 | 果然還醒著。我帶了熱牛奶來。
ruvi R=:TiredSmile | マネージャーさん……。明日、ちゃんと歌えるかな。 | Manager... Will I be able to sing properly tomorrow? | 매니저님……. 내일 제대로 노래할 수 있을까요. | 经纪人……明天，我能好好唱吗？ | 經紀人……明天，我能好好唱嗎？
mgr L=:Smiling | ここまで来たあなたなら、大丈夫。 | After how far you've come, you'll be fine. | 여기까지 온 너라면 괜찮아. | 走到这一步的你，一定没问题。 | 走到這一步的妳，一定沒問題。
ruvi R=:Sad | でも、町の外からもすごい人数が来るって。もし声が出なかったら……。 | But they say so many people are coming from outside. What if my voice won't come out... | 그래도 마을 밖에서도 엄청난 인원이 온대요. 만약 목소리가 안 나오면……. | 可是听说镇外也会来好多人。要是发不出声音的话……。 | 可是聽說鎮外也會來好多人。要是發不出聲音的話……。
mgr L=:Normal L!Approach | 覚えてる？最初の配信の夜、あなた手が震えてた。 | Remember? On the night of your first stream, your hands were shaking. | 기억나? 첫 방송 날 밤, 너 손이 떨리고 있었어. | 还记得吗？第一次直播那晚，你的手在发抖。 | 還記得嗎？第一次直播那晚，妳的手在發抖。
mgr L=:Smiling | わたしは「ひとりに話しかけるつもりで」って言った。明日も同じよ。 | I told you to "talk as if to just one person". Tomorrow's the same. | 난 '한 사람에게 말을 건다는 느낌으로'라고 했지. 내일도 똑같아. | 我跟你说过“想象你只是在跟一个人说话”。明天也一样。 | 我跟妳說過「想像妳只是在跟一個人說話」。明天也一樣。
ruvi R=:Surprised R?_28_NoticeLine | ひとりに……。 | To just one person... | 한 사람에게……. | 对一个人……。 | 對一個人……。
mgr L=:Smiling L!ReturnToPosition | 何千人いても、ひとりひとり。あなたはずっとそうやって、町を育ててきたじゃない。 | However many thousands there are, it's one by one. That's how you've grown this whole town. | 몇천 명이 있어도 한 사람 한 사람이야. 넌 계속 그렇게 마을을 키워 왔잖아. | 不管有几千人，都是一个一个的。你一直都是这样让小镇成长起来的，不是吗？ | 不管有幾千人，都是一個一個的。妳一直都是這樣讓小鎮成長起來的，不是嗎？
se=Holo_Window - | スマホが小さく震えた。メッセージが二件。 | Her phone buzzed softly. Two messages. | 휴대폰이 작게 떨렸다. 메시지가 두 건. | 手机轻轻震动了一下。两条消息。 | 手機輕輕震動了一下。兩條訊息。
lum | 「明日、最前列で見る。手加減したら怒るからね。ルミナ」 | "Watching from the front row tomorrow. Hold back and I'll be mad. - Lumina" | "내일 맨 앞줄에서 볼게. 봐주면 화낼 거야. 루미나" | “明天我在第一排看。敢放水我就生气。露米娜” | 「明天我在第一排看。敢放水我就生氣。露米娜」
rav | 「あの日のわたしに、あなたの歌を聞かせてあげて。ラヴラダ」 | "Let the girl I was back then hear your song. - Ravurada" | "그날의 나에게 네 노래를 들려줘. 라브라다" | “让那时的我，听听你的歌吧。拉芙拉达” | 「讓那時的我，聽聽妳的歌吧。拉芙拉達」
ruvi R=:Crying R?_45_HeartA | ……ふたりとも。 | ...Both of them. | ……두 분 다. | ……两个人都是。 | ……兩個人都是。
ruvi R=:Smiling | 返事、しなきゃ。……「最前列の見えるところで、歌います」。 | I should reply. ..."I'll sing where I can see the front row." | 답장해야지. ……'맨 앞줄이 보이는 곳에서 노래할게요'. | 得回复才行。……“我会在看得见第一排的地方唱歌”。 | 得回覆才行。……「我會在看得見第一排的地方唱歌」。
- se=Holo_Window | 送信すると、すぐに「既読」の文字がふたつ並んだ。 | The moment she sent it, two "Read" marks appeared side by side. | 보내자마자 '읽음' 표시가 두 개 나란히 떴다. | 刚发出去，两个“已读”就并排亮了起来。 | 剛發出去，兩個「已讀」就並排亮了起來。
ruvi R=:Smiling R?_32_Laugh | ……ふたりとも、起きてるし。 | ...They're both still up, too. | ……둘 다 깨어 있잖아. | ……两个人都还醒着嘛。 | ……兩個人都還醒著嘛。
bg=18 bgm=Story_Cry@2 - | ルヴィは、屋上に出た。はじまりの夜に、鼻歌を歌った場所。 | Ruvi went out onto the roof. The place where she had hummed on that very first night. | 루비는 옥상으로 나갔다. 처음 그날 밤, 콧노래를 불렀던 곳. | 露薇走上了屋顶。那是第一个夜晚，她哼歌的地方。 | 露薇走上了屋頂。那是第一個夜晚，她哼歌的地方。
- | <r="がんか">眼下</r>には、あの日よりずっと多くの明かりが、町じゅうに広がっていた。 | Below, far more lights than on that night spread across the whole town. | 발아래에는 그날보다 훨씬 많은 불빛이 온 마을에 펼쳐져 있었다. | 脚下，比那天多得多的灯火铺满了整座小镇。 | 腳下，比那天多得多的燈火鋪滿了整座小鎮。
ruvi R=:EyesClosed | コンビニのおばさん。古株のおじいちゃんたち。館の女の子。最初のコメントの子。 | The lady at the corner store. The old-timers. The girl from the mansion. The girl who left that first comment. | 편의점 아주머니. 토박이 할아버지들. 저택의 여자아이. 첫 댓글을 단 아이. | 便利店的阿姨。老居民爷爷们。洋馆的女孩。留下第一条弹幕的女孩。 | 便利商店的阿姨。老居民爺爺們。洋館的女孩。留下第一條留言的女孩。
ruvi R=:Smiling R?_37_ShootingStar | みんなの顔を思い浮かべたら、ちょっとだけ、こわくなくなった。 | Picturing everyone's faces, I feel just a little less scared. | 모두의 얼굴을 떠올리니까 조금은 덜 무서워졌어. | 一想到大家的脸，就稍微没那么怕了。 | 一想到大家的臉，就稍微沒那麼怕了。
mgr L=:Smiling | 風邪ひくわよ。……でも、いい顔になったわね。 | You'll catch a cold. ...But that's a good face you've got now. | 감기 걸려. ……그래도 좋은 얼굴이 됐네. | 会感冒的哦。……不过，你的表情变好了。 | 會感冒的喔。……不過，妳的表情變好了。
ruvi R=:Smiling R!Nod | はい。明日は、ひとりひとりに届けます。 | Yes. Tomorrow, I'll reach each and every one of them. | 네. 내일은 한 사람 한 사람에게 전할게요. | 嗯。明天，我要传达给每一个人。 | 嗯。明天，我要傳達給每一個人。
mgr L=:Normal | さあ、もう寝なさい。おやすみ、ルヴィ。 | Now, off to bed. Good night, Ruvi. | 자, 이제 자. 잘 자, 루비. | 好了，快去睡吧。晚安，露薇。 | 好了，快去睡吧。晚安，露薇。
ruvi R=:EyesClosed R?_53_SleepA_Zzz | おやすみなさい。……また明日。 | Good night. ...See you tomorrow. | 안녕히 주무세요. ……내일 봬요. | 晚安。……明天见。 | 晚安。……明天見。
"""

EP20 = """
- R=ruvi:Serious bg=26 bgm=Story_Serious@1 se=Gaya | 公演当日。歌姫ミュージアムの塔が、夕空に高くそびえていた。 | The day of the concert. The Diva Museum's tower rose high into the evening sky. | 공연 당일. 디바 뮤지엄의 탑이 저녁 하늘 높이 솟아 있었다. | 演出当天。歌姬博物馆之塔高高耸立在傍晚的天空下。 | 演出當天。歌姬博物館之塔高高聳立在傍晚的天空下。
visitor | 展示室に、昔の歌姫の衣装があったよ！ | They've got the old Diva's costume in the exhibition hall! | 전시실에 옛날 디바의 의상이 있었어! | 展厅里有昔日歌姬的演出服！ | 展廳裡有昔日歌姬的演出服！
visitor | 今日歌う子が、あの歌姫の跡を継ぐんだって。 | They say the girl singing today is carrying on the Diva's legacy. | 오늘 노래하는 아이가 그 디바의 뒤를 잇는대. | 听说今天唱歌的孩子，要继承那位歌姬的衣钵。 | 聽說今天唱歌的孩子，要繼承那位歌姬的衣缽。
mgr L=mgr:Normal | 塔の中に、町長が見せたいものがあるって。本番の前に、少しだけ寄りましょう。 | The mayor wants to show you something inside the tower. Let's drop by before the show. | 탑 안에 촌장님이 보여 주고 싶은 게 있대. 본 공연 전에 잠깐 들르자. | 镇长说塔里有东西想给你看。正式开始前，我们去一下吧。 | 鎮長說塔裡有東西想給妳看。正式開始前，我們去一下吧。
boss se=Button_Click | 倉庫のテープの最後に、これが入っていた。歌姫が、未来の誰かに残した声だ。 | This was at the end of the tape from the storehouse. A message the Diva left for someone in the future. | 창고 테이프 끝에 이게 들어 있었어. 디바가 미래의 누군가에게 남긴 목소리야. | 仓库磁带的最后录着这个。是歌姬留给未来某个人的声音。 | 倉庫磁帶的最後錄著這個。是歌姬留給未來某個人的聲音。
diva fx=vig | ……これを聞いているあなた。わたしの歌を、受け継いでくれる誰か。 | ...You, listening to this. Whoever it is who will carry my song on. | ……이걸 듣고 있는 당신. 내 노래를 이어받아 줄 누군가. | ……正在听这段录音的你。将继承我歌声的某个人。 | ……正在聽這段錄音的妳。將繼承我歌聲的某個人。
diva | こわくてもいい。震えてもいい。あなたが届けたい人の顔を、思い浮かべて。 | It's all right to be scared. It's all right to shake. Just picture the faces of the ones you want to reach. | 무서워도 괜찮아. 떨려도 괜찮아. 네가 닿고 싶은 사람들의 얼굴을 떠올려. | 害怕也没关系。颤抖也没关系。想着你想传达的那些人的脸。 | 害怕也沒關係。顫抖也沒關係。想著妳想傳達的那些人的臉。
diva | さあ、あなたの歌を聞かせて。 | Now, let me hear your song. | 자, 너의 노래를 들려줘. | 来吧，让我听听你的歌。 | 來吧，讓我聽聽妳的歌。
fx=reset ruvi R=:Crying R?_45_HeartA | ……はい。聞かせます。 | ...Yes. I'll let you hear it. | ……네. 들려드릴게요. | ……好。我唱给你听。 | ……好。我唱給妳聽。
bg=27 bgm=Story_Live@1 se=Cheers L=- - | 塔の下の舞台。客席は、町の人と、町の外から来た人で、見渡すかぎり埋まっていた。 | The stage beneath the tower. As far as the eye could see, the seats were filled with townsfolk and visitors. | 탑 아래의 무대. 객석은 마을 사람들과 마을 밖에서 온 사람들로 끝없이 메워져 있었다. | 塔下的舞台。观众席上坐满了镇上的人和镇外来的人，一眼望不到边。 | 塔下的舞台。觀眾席上坐滿了鎮上的人和鎮外來的人，一眼望不到邊。
aud | ルヴィー！がんばれー！ | Ruviii! You can do it! | 루비——! 힘내——! | 露薇——！加油——！ | 露薇——！加油——！
ruvi R=:Smiling R!Bounce | こんばんルヴィ！今日は来てくれて、本当にありがとう！ | Good evening, everyone! Thank you so much for coming tonight! | 안녕하루비! 오늘 와 줘서 정말 고마워! | 晚上好！今天谢谢大家来到这里！ | 晚上好！今天謝謝大家來到這裡！
ruvi R=:Normal | ふたりから始まった配信が、こんなにたくさんの人に届きました。 | A stream that started with two viewers has reached all of you. | 두 명에서 시작한 방송이 이렇게 많은 사람에게 닿았어요. | 从两位观众开始的直播，传达给了这么多人。 | 從兩位觀眾開始的直播，傳達給了這麼多人。
ruvi R=:Serious | 今日は、わたしの歌を、あなたに。ひとりひとりの、あなたに。 | Tonight, my song is for you. For each and every one of you. | 오늘은 제 노래를 당신에게. 한 사람 한 사람의 당신에게. | 今天，我的歌献给你。献给每一个你。 | 今天，我的歌獻給你。獻給每一個你。
bgm=InsertSong@1 still=05 fx=line ruvi Rz=BustUp | 届け、町じゅうに――！ | Reach them, all across the town—! | 닿아라, 온 마을에——! | 传遍吧，整座小镇——！ | 傳遍吧，整座小鎮——！
fx=reset - | 歌声が、塔をのぼり、夜空へ広がっていく。コンビニにも、丘の上にも、湖のほとりにも。 | Her voice climbed the tower and spread into the night sky. To the corner store, to the hill, to the lakeside. | 노랫소리가 탑을 타고 올라 밤하늘로 퍼져 나간다. 편의점에도, 언덕 위에도, 호숫가에도. | 歌声沿着塔攀升，在夜空中扩散开去。传到便利店，传到山丘上，传到湖畔。 | 歌聲沿著塔攀升，在夜空中擴散開去。傳到便利商店，傳到山丘上，傳到湖畔。
- | 客席の最前列で、ルミナが、声をあげずに泣いていた。 | In the front row, Lumina was crying without a sound. | 객석 맨 앞줄에서 루미나가 소리 없이 울고 있었다. | 观众席第一排，露米娜无声地哭着。 | 觀眾席第一排，露米娜無聲地哭著。
still=- Rz=ResetFade bgm=Story_Cry@2 se=Cheers aud | わああああっ！！ | Waaaaah!! | 와아아아아!! | 哇啊啊啊啊！！ | 哇啊啊啊啊！！
rav L=rav:Crying se=Hokou | ……受け継いでくれたのね。ありがとう。 | ...You carried it on. Thank you. | ……이어받아 주었구나. 고마워. | ……你继承下来了呢。谢谢你。 | ……妳繼承下來了呢。謝謝妳。
ruvi R=:Crying L!Approach | ラヴラダさん……！ | Ravurada...! | 라브라다 씨……! | 拉芙拉达小姐……！ | 拉芙拉達小姐……！
rav L=:Smiling L?_30_Halo | あの日、屋上で聞いた鼻歌が、塔のてっぺんまで届いたわ。 | The humming I heard on that rooftop has reached the top of the tower. | 그날 옥상에서 들은 콧노래가 탑 꼭대기까지 닿았어. | 那天在屋顶听到的哼唱，传到了塔顶。 | 那天在屋頂聽到的哼唱，傳到了塔頂。
lum C=lum:Smiling C!Approach | ……完敗。でも、最高の気分。 | ...I lost, totally. But I feel amazing. | ……완패. 그래도 최고의 기분이야. | ……完败。不过，心情好极了。 | ……完敗。不過，心情好極了。
mgr C=- L=mgr:Crying L?_45_HeartA | ルヴィ……よく頑張ったわね。 | Ruvi... You did so well. | 루비…… 정말 잘했어. | 露薇……你真的很努力了。 | 露薇……妳真的很努力了。
ruvi R=:Smiling R!Bounce*2 R?_36_ConfettiB_Pop | みんなのおかげです！わたしたち、チームですから！ | It's all thanks to everyone! We're a team, after all! | 모두 덕분이에요! 우리는 팀이니까요! | 都是多亏了大家！因为我们是一个团队！ | 都是多虧了大家！因為我們是一個團隊！
bg=34 bgm=Story_Main@2 - | その夜、町の明かりは、いつまでも消えなかった。 | That night, the town's lights stayed on until very late. | 그날 밤, 마을의 불빛은 언제까지고 꺼지지 않았다. | 那天夜里，小镇的灯火久久没有熄灭。 | 那天夜裡，小鎮的燈火久久沒有熄滅。
"""

EPISODES = [('Ep16', EP16, 1), ('Ep17', EP17, 1), ('Ep18', EP18, 101), ('Ep19', EP19, 1), ('Ep20', EP20, 1)]
